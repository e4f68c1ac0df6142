#pragma once

#include <functional>

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// What the screen shows now, however the test sees it: through an X server, or a compositor's own
// screenshots.
using ScreenLook = std::function<Image()>;

// What the screen shows now: the root window with everything on it.
Image TakeScreenshot(XConnection& connection);
// What the part `area` of the screen shows now, with `area`'s top-left corner at (0, 0) of the image:
// a huge screen is too slow to read whole every time a test looks. `area` must lie on the screen.
Image TakeScreenshot(XConnection& connection, const Rect& area);

}  // namespace x11_harness
