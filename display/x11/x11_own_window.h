#pragma once

#include <QRect>
#include <memory>
#include <optional>

#include "display/qt/screen.h"
#include "display/x11/x11_surface.h"
#include "display/x11/x11_top_level.h"

// The greeting started plainly: a top-level window of its own, which start-up makes fill the screen,
// stay above others and hide the pointer, and which follows the screen's size. A left click on its
// bare background is the scene's background click; a window manager closing it ends the greeting.
//
// Where a window manager frames it in another visual, as Weston frames every window in its 32-bit
// one, the window is made again in the frame's: the server would otherwise composite it into the
// frame as a whole and report every move as damage to one box round all of them.
class X11OwnWindow final : public X11Surface {
 public:
  X11OwnWindow();

  void Show(const X11Items& items) override;
  xcb_window_t id() const override { return top_level_ ? top_level_->id() : XCB_NONE; }
  QSize size() const override { return size_; }
  void KeepAboveOthers() override { state_.above_others = true; }
  void FillScreen() override;
  void HidePointer() override { state_.pointer_hidden = true; }
  bool Handle(const xcb_generic_event_t& event, SceneHost& scene) override;

 private:
  void ShowIn(const X11Visual& visual);
  void FollowFrame(xcb_window_t frame);

  const X11Items* items_ = nullptr;
  // The window, and the one it replaces until the new one shows.
  std::unique_ptr<X11TopLevel> top_level_, replaced_;
  TopLevelState state_;
  QRect screen_;
  QSize size_;
  std::optional<ScreenFollower> screen_follower_;
};
