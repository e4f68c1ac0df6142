#pragma once

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// What another client may do to a program's windows: a window manager, or a screensaver host.
// Each returns once the server has done it.

// Puts `window` inside `parent` at `at`, as a window manager puts a window in its frame.
void Reparent(XConnection& connection, XWindow window, XWindow parent, Point at);
void Resize(XConnection& connection, XWindow window, int width, int height);

// Asks for the presses of the mouse buttons on `window`. X lets one client only do so, so the
// program under test may no longer.
void SelectPresses(XConnection& connection, XWindow window);
// How many presses on `window` this connection has been told of since it last asked.
int PressesOn(XConnection& connection, XWindow window);

// A window that takes input but cannot be drawn in, on the root.
XWindow MakeInputOnlyWindow(XConnection& connection);
void DestroyWindow(XConnection& connection, XWindow window);

}  // namespace x11_harness
