#pragma once

#include "temp_dir.h"
#include "wayland_desktop.h"

// KDE's desktop: a headless KWin compositing with QPainter into memory (--virtual) on one output of
// the given size, with Xwayland running from the start, and a session bus and a home of its own, so that it neither
// reads nor writes the user's settings. Its seat has a pointer, made through KWin's fake input,
// which KWin's settings here let the tests' input program use; wayland_harness::Pointer moves and
// presses it.
class KwinDesktop : public WaylandDesktop {
 public:
  // Returns once KWin takes clients and manages its Xwayland's windows; throws std::runtime_error
  // when it does not within a few seconds.
  KwinDesktop(int width, int height);

  // KWin shows its output only to the programs its own settings trust, so this always throws
  // std::runtime_error.
  x11_harness::Image Screenshot() const override;

 private:
  TempDir home_;
};
