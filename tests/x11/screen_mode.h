#pragma once

#include <string>

#include "x11/image.h"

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

// Sets the monitor `name` over `area` of the screen, as a user does with xrandr --setmonitor to split
// one output into several monitors; replaces a monitor of that name. A monitor set on `output`
// ("screen", Xvfb's one) takes the place of the one RandR makes for that output by itself; "none"
// adds one beside it. Deletes it again. Both throw std::runtime_error when xrandr fails.
void SetMonitor(const std::string& display_name, const std::string& name, const Rect& area,
                const std::string& output);
void DeleteMonitor(const std::string& display_name, const std::string& name);

}  // namespace x11_harness
