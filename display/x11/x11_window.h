#pragma once

#include <QWindow>
#include <array>
#include <optional>
#include <span>

#include "display/qt/scene_host.h"
#include "display/qt/screen.h"
#include "display/x11/x11_item.h"

// The greeting's one window in the X11 room: a bare X window whose background the server paints
// sky blue by itself, with one child window per item. Nothing is painted in the client after
// start-up but a changed caption; each tick ends with one flush of the moves it made.
class X11Window final : public QWindow, public Window {
 public:
  // Creates the window, then its items at the screen's density, then the timers (which start
  // counting), then runs the scene's start-up. Throws std::runtime_error when a timer cannot be
  // started.
  X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers);

  // Shows the window as start-up left it.
  void Show();

  int Width() const override { return width(); }
  int Height() const override { return height(); }
  void KeepAboveOthers() override;
  void FillScreen() override;
  void HidePointer() override;
  void EndProgram(int status) override;

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CoverScreen(const QRect& screen);
  void StopListeningToRepaints();

  std::array<X11Item*, kItemCount> items_;
  SceneHost host_;
  std::optional<ScreenFollower> screen_follower_;
  bool listens_to_repaints_ = true;
};
