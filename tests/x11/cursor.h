#pragma once

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// Whether the pointer's current image, as the XFixes extension reports it, is fully transparent.
// Throws std::runtime_error when the server lacks XFixes.
bool IsPointerBlank(XConnection& connection);

// Where the pointer is, in root coordinates.
Point PointerPosition(XConnection& connection);

}  // namespace x11_harness
