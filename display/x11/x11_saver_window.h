#pragma once

#include <QRect>

#include "display/x11/x11_surface.h"

// One monitor's window of the greeting's own screensaver (--saver): a window over exactly that
// monitor, which no window manager frames, moves or stacks, so that it stands above every window
// that was there when it mapped, and hides the pointer over it. Which input ends the screensaver is
// one rule for all monitors (run_saver.h), and so is the keyboard's focus, which the screensaver's
// windows hold (x11_saver_focus.h): the window itself handles no event. It is made in the screen's
// 32-bit visual where there is one, every pixel opaque: Mutter draws a shadow round an
// override-redirect window of the root's 24 bits, which would fall over the next monitor's edge, and
// none round one that may not be opaque.
class X11SaverWindow final : public X11Surface {
 public:
  // `monitor` is the monitor's part of the root window.
  explicit X11SaverWindow(const QRect& monitor) : monitor_(monitor) {}
  ~X11SaverWindow() override;
  X11SaverWindow(const X11SaverWindow&) = delete;
  X11SaverWindow& operator=(const X11SaverWindow&) = delete;

  void Show(const X11Items& items) override;
  xcb_window_t id() const override { return id_; }
  QSize size() const override { return monitor_.size(); }
  // It stands above the others, covers its monitor and hides the pointer as it is made.
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override {}
  bool Handle(const xcb_generic_event_t&, SceneHost&) override { return false; }

 private:
  QRect monitor_;
  xcb_colormap_t colormap_ = XCB_NONE;  // of its own, for a visual other than the root's
  xcb_window_t id_ = XCB_NONE;
};
