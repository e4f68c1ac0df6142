#pragma once

#include <QPointer>
#include <QWidget>
#include <span>

#include "scene/timers.h"

class QMessageBox;

// The greeting's one window: borderless, sky blue, one LabelItem per item, one QTimer per timer.
// It reports clicks and ticks to the scene, which decides what they mean.
class GreetingWindow final : public QWidget, public Window {
 public:
  // Creates the items, then the timers (which start counting), then runs the scene's start-up.
  // Throws std::runtime_error when a timer cannot be started.
  GreetingWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers);

  // Shows the window as start-up left it.
  void Show();

  int Width() const override { return width(); }
  int Height() const override { return height(); }
  void KeepAboveOthers() override;
  void FillScreen() override;
  void HidePointer() override;
  void EndProgram(int status) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Run(void (Scene::*handler)());
  void CoverScreen();

  Scene scene_;
  bool fills_screen_ = false;
  bool left_pressed_ = false;
  QPointer<QMessageBox> error_box_;
};
