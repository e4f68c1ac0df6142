#include "display/widgets/greeting_window.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <stdexcept>
#include <utility>

#include "display/qt/error_report.h"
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
    : QWidget(nullptr, Qt::FramelessWindowHint), scene_(*this, CreateItems(this), clock, random) {
  setWindowTitle(QString::fromUtf8(kWindow.title));
  setGeometry(kWindow.left, kWindow.top, kWindow.width, kWindow.height);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kWindow.colour));
  setPalette(colours);
  setAutoFillBackground(true);

  for (const TimerLayout& layout : timers) {
    auto* timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, handler = layout.on_timer] { Run(handler); });
    timer->start(layout.interval_ms);
    // Qt hands out timer ids from 1; a timer it could not register gets none.
    if (timer->timerId() <= 0) throw std::runtime_error("Not enough timers available");
  }

  scene_.StartUp();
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
void GreetingWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) left_pressed_ = true;
}

void GreetingWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && std::exchange(left_pressed_, false)) Run(&Scene::BackgroundClick);
}

// An exception must not unwind through Qt's event loop: it is reported and the loop goes on.
void GreetingWindow::Run(void (Scene::*handler)()) {
  try {
    (scene_.*handler)();
  } catch (const std::exception& error) {
    error_box_ = ShowError(this, error_box_, QString::fromUtf8(error.what()));
  } catch (...) {
    error_box_ = ShowError(this, error_box_, "Unknown error");
  }
}
