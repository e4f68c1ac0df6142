#pragma once

#include "x11/x_connection.h"

namespace x11_harness {

// Publishes the desktop's pixel density as X resources, as a desktop does on the root window for
// its programs (Xft.dpi). Programs started afterwards read it.
void SetDesktopDpi(XConnection& connection, int dpi);

}  // namespace x11_harness
