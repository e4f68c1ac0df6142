#include "display/widgets/greeting_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>

#include "display/qt/look.h"
#include "display/widgets/label_item.h"

namespace {

Scene::Items CreateItems(QWidget* window) {
  SubstituteWindowsFaces();
  Scene::Items items{};
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = new LabelItem(kItems[i], window);
  return items;
}

}  // namespace

GreetingWindow::GreetingWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers)
    : QWidget(nullptr, Qt::FramelessWindowHint), host_(*this, CreateItems(this), clock, random) {
  setWindowTitle(QString::fromUtf8(kWindow.title));
  setGeometry(kWindow.left, kWindow.top, kWindow.width, kWindow.height);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kWindow.colour));
  setPalette(colours);
  setAutoFillBackground(true);
  host_.Start(*this, timers);
}

void GreetingWindow::Show() {
  if (fills_screen_) CoverScreen();
  show();
}

void GreetingWindow::KeepAboveOthers() { setWindowFlag(Qt::WindowStaysOnTopHint); }

// A borderless window that fills the screen covers panels too: on X11 that is the full-screen
// state. It follows the screen when the screen changes size.
void GreetingWindow::FillScreen() {
  fills_screen_ = true;
  connect(screen(), &QScreen::geometryChanged, this, &GreetingWindow::CoverScreen, Qt::UniqueConnection);
  if (isVisible()) CoverScreen();
}

// Without a window manager the full-screen request alone leaves the window at its old size, so the
// geometry comes from the screen.
void GreetingWindow::CoverScreen() {
  setGeometry(screen()->geometry());
  setWindowState(windowState() | Qt::WindowFullScreen);
}

// Stands for hiding the system pointer: the blank cursor covers every item, since items inherit it.
void GreetingWindow::HidePointer() { setCursor(Qt::BlankCursor); }

void GreetingWindow::EndProgram(int status) { QCoreApplication::exit(status); }

// Presses on an item never get here (the items keep them), so a press here is on the background.
void GreetingWindow::mousePressEvent(QMouseEvent* event) { host_.Pressed(event->button()); }

void GreetingWindow::mouseReleaseEvent(QMouseEvent* event) { host_.Released(event->button()); }
