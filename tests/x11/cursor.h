#pragma once

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// Whether the pointer's current image, as the XFixes extension reports it, is fully transparent, or
// has some pixel that shows. For a moment the server may have no image to report, when the cursor
// in use went with its window (as under Wine 10 when the greeting ends): then the pointer is neither.
// Both throw std::runtime_error when the server lacks XFixes.
bool IsPointerBlank(XConnection& connection);
bool IsPointerShown(XConnection& connection);

// Where the pointer is, in root coordinates.
Point PointerPosition(XConnection& connection);

}  // namespace x11_harness
