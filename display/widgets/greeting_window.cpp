#include "display/widgets/greeting_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "display/qt/look.h"
#include "display/widgets/label_item.h"

namespace {

Scene::Items CreateItems(QWidget* window, int dpi) {
  SubstituteWindowsFaces();
  Scene::Items items{};
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = new LabelItem(ScaledFor(kItems[i], dpi), window);
  return items;
}

}  // namespace

GreetingWindow::GreetingWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers)
    : QWidget(nullptr, Qt::FramelessWindowHint), host_(*this, CreateItems(this, ScreenDpi()), clock, random) {
  const WindowLayout layout = ScaledFor(kWindow, ScreenDpi());
  setWindowTitle(QString::fromUtf8(layout.title));
  setGeometry(layout.left, layout.top, layout.width, layout.height);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(layout.colour));
  setPalette(colours);
  setAutoFillBackground(true);
  host_.Start(*this, timers);
}

void GreetingWindow::Show() {
  if (screen_follower_) CoverScreen(screen()->geometry());
  show();
}

void GreetingWindow::KeepAboveOthers() { setWindowFlag(Qt::WindowStaysOnTopHint); }

// The screen to follow is the native window's, so the native window is made now, before it shows.
void GreetingWindow::FillScreen() {
  create();
  screen_follower_.emplace(*windowHandle(), [this](const QRect& screen) {
    if (isVisible()) CoverScreen(screen);
  });
}

// A borderless window that fills the screen covers panels too: on X11 that is the full-screen
// state. Without a window manager the full-screen request alone leaves the window at its old size,
// so the geometry comes from the screen.
void GreetingWindow::CoverScreen(const QRect& screen) {
  setGeometry(screen);
  setWindowState(windowState() | Qt::WindowFullScreen);
}

// Stands for hiding the system pointer: the blank cursor covers every item, since items inherit it.
void GreetingWindow::HidePointer() { setCursor(Qt::BlankCursor); }

void GreetingWindow::EndProgram(int status) { QCoreApplication::exit(status); }

// Presses on an item never get here (the items keep them), so a press here is on the background.
void GreetingWindow::mousePressEvent(QMouseEvent* event) { host_.Pressed(event->button()); }

void GreetingWindow::mouseReleaseEvent(QMouseEvent* event) { host_.Released(event->button()); }
