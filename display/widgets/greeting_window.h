#pragma once

#include <QWidget>
#include <optional>
#include <span>

#include "display/qt/scene_host.h"
#include "display/qt/screen.h"

// The greeting's one window in the portable room: borderless, sky blue, one LabelItem per item.
// Qt paints and moves them in the window's backing store; the scene host drives the scene.
class GreetingWindow final : public QWidget, public Window {
 public:
  // Creates the items at the screen's density, then the timers (which start counting), then runs
  // the scene's start-up. Throws std::runtime_error when a timer cannot be started.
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
  void CoverScreen(const QRect& screen);

  SceneHost host_;
  std::optional<ScreenFollower> screen_follower_;
};
