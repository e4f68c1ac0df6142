#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop_under_test.h"
#include "greeting_session.h"

// The desktops the benchmark compares, one row of its table each, in the order they run.
struct DesktopRow {
  std::string name;
  // Starts the desktop at `size`; throws std::runtime_error when it does not come up.
  std::unique_ptr<DesktopUnderTest> (*start)(ScreenSize size);
};

// The desktops where clients run on X: Xvfb with a window manager, then the Wayland compositors
// through their Xwayland.
std::vector<DesktopRow> DesktopRows();
// The Wayland desktops alone, where clients run as Wayland clients with no X display: Weston, KWin,
// sway and GNOME Shell, each as DesktopRows starts it, Xwayland idle beside it where the compositor
// starts one.
std::vector<DesktopRow> WaylandDesktopRows();
