#pragma once

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// What the screen shows now: the root window with everything on it.
Image TakeScreenshot(XConnection& connection);

}  // namespace x11_harness
