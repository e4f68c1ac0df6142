#pragma once

#include "x11/x_connection.h"

namespace x11_harness {

// The keyboard's focus, as a user's window holds it while they type, and a locker's hold on it.

// Gives `window` the focus and listens on `connection` for the keys typed into it, as an editor
// does. The window must show.
void FocusAndListenForKeys(XConnection& connection, XWindow window);
// How many key presses have reached `window` since the last call; takes them from the queue.
int KeyPressesHeard(XConnection& connection, XWindow window);
// Whether another client holds the keyboard, as a locker does: a grab of the test's own is refused.
bool KeyboardIsGrabbed(XConnection& connection);
// The window that has the focus now: 0 for none, 1 for the window under the pointer (PointerRoot).
XWindow FocusedWindow(XConnection& connection);

}  // namespace x11_harness
