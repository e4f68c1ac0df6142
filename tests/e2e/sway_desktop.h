#pragma once

#include "temp_dir.h"
#include "wayland_desktop.h"

// A headless sway, drawing with pixman on one output of the given size, with Xwayland running from
// the start. sway refuses to run as root, so there it runs as a system user of the tests' own,
// which lets the test's user into its Xwayland. What the output shows is seen through wlroots'
// screencopy, without the pointer. Its seat has a pointer, made through wlroots' virtual-pointer
// protocol, which wayland_harness::Pointer moves and presses.
class SwayDesktop : public WaylandDesktop {
 public:
  // Returns once sway takes clients and its Xwayland takes the test's; throws std::runtime_error
  // when they do not within a few seconds.
  SwayDesktop(int width, int height);

  // What the output shows now, as grim saves it.
  x11_harness::Image Screenshot() const override;

 private:
  TempDir screenshots_;
};
