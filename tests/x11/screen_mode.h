#pragma once

#include <string>

namespace x11_harness {

// Switches the screen of the X server `display_name` to `width` × `height` through RandR, as a user
// does with xrandr, and returns once the server has done it. Xvfb's one output is called "screen",
// and its screen cannot grow past the size the server started with. Throws std::runtime_error when
// xrandr fails.
void SetScreenSize(const std::string& display_name, int width, int height);

// Switches the screen's output off, as a user does with xrandr --off or by turning a monitor off,
// keeping the screen `width` × `height` large, as it was; SetScreenSize switches it on again.
// Throws std::runtime_error when xrandr fails.
void SwitchScreenOff(const std::string& display_name, int width, int height);

}  // namespace x11_harness
