#include "display/form_window.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <stdexcept>
#include <utility>

#include "display/error_report.h"
#include "display/label_item.h"
#include "display/look.h"

namespace {

TForm1::Items CreateItems(QWidget* window) {
  SubstituteWindowsFaces();
  TForm1::Items items{};
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = new LabelItem(kItems[i], window);
  return items;
}

}  // namespace

FormWindow::FormWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers)
    : QWidget(nullptr, Qt::FramelessWindowHint), form_(*this, CreateItems(this), clock, random) {
  setWindowTitle(QString::fromUtf8(kForm.caption));
  setGeometry(kForm.left, kForm.top, kForm.client_width, kForm.client_height);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kForm.colour));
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

  form_.FormCreate();
}

void FormWindow::Show() {
  if (maximized_) FillScreen();
  show();
}

void FormWindow::SetFormStyle(FormStyle style) {
  setWindowFlag(Qt::WindowStaysOnTopHint, style == FormStyle::fsStayOnTop);
}

// A borderless maximized window covers the whole screen, panels included: on X11 that is the
// full-screen state. It follows the screen when the screen changes size.
void FormWindow::SetWindowState(WindowState state) {
  maximized_ = state == WindowState::wsMaximized;
  if (!maximized_) return;
  connect(screen(), &QScreen::geometryChanged, this, &FormWindow::FillScreen, Qt::UniqueConnection);
  if (isVisible()) FillScreen();
}

// Without a window manager the full-screen request alone leaves the window at its old size, so the
// geometry comes from the screen.
void FormWindow::FillScreen() {
  setGeometry(screen()->geometry());
  setWindowState(windowState() | Qt::WindowFullScreen);
}

// Stands for hiding the system pointer: the blank cursor covers every item, since items inherit it.
void FormWindow::HidePointer() { setCursor(Qt::BlankCursor); }

void FormWindow::EndProgram(int status) { QCoreApplication::exit(status); }

// Presses on an item never get here (the items keep them), so a press here is on the background.
void FormWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) left_pressed_ = true;
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && std::exchange(left_pressed_, false)) Run(&TForm1::FormClick);
}

// An exception must not unwind through Qt's event loop: it is reported and the loop goes on.
void FormWindow::Run(void (TForm1::*handler)()) {
  try {
    (form_.*handler)();
  } catch (const std::exception& error) {
    error_box_ = ShowError(this, error_box_, QString::fromUtf8(error.what()));
  } catch (...) {
    error_box_ = ShowError(this, error_box_, "Unknown error");
  }
}
