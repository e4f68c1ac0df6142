#pragma once

#include <QPointer>
#include <QWidget>
#include <span>

#include "scene/timers.h"

class QMessageBox;

// The greeting's one window: borderless, sky blue, one LabelItem per item, one QTimer per timer.
// It reports clicks and ticks to TForm1, which decides what they mean.
class FormWindow final : public QWidget, public Window {
 public:
  // Creates the items, then the timers (which start counting), then runs FormCreate.
  // Throws std::runtime_error when a timer cannot be started.
  FormWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers);

  // Shows the window as FormCreate left it.
  void Show();

  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  void SetFormStyle(FormStyle style) override;
  void SetWindowState(WindowState state) override;
  void HidePointer() override;
  void EndProgram(int status) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Run(void (TForm1::*handler)());
  void FillScreen();

  TForm1 form_;
  bool maximized_ = false;
  bool left_pressed_ = false;
  QPointer<QMessageBox> error_box_;
};
