#pragma once

#include "temp_dir.h"
#include "wayland_desktop.h"

// A headless Weston with its desktop shell, drawing with pixman on one output of the given size, and
// with Xwayland where asked. Its screenshot protocol is on, so that tests can see what the output
// shows.
class WestonDesktop : public WaylandDesktop {
 public:
  enum class Xwayland { kOff, kOn };

  // Returns once Weston takes clients, and has made the X display where asked; throws
  // std::runtime_error when it does not within a few seconds. Weston starts Xwayland itself when
  // the first X client comes.
  WestonDesktop(int width, int height, Xwayland xwayland);

  // What the output shows now, as weston-screenshooter saves it.
  x11_harness::Image Screenshot() const override;

 private:
  TempDir screenshots_;
};
