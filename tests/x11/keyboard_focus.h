#pragma once

#include <chrono>

#include "x11/x_connection.h"

namespace x11_harness {

// The keyboard's focus, as a user's window holds it while they type, and a locker's hold on it.

// What a window listens for to hear the keys typed into it and whether it has the focus, as an
// editor does: create it with this mask so that no event comes before it listens.
inline constexpr long kKeysAndFocus = (1L << 0) | (1L << 21);  // KeyPressMask | FocusChangeMask
// Gives `window` the focus, as a program does to its own window. The window must show.
void GiveFocus(XConnection& connection, XWindow window);
// Gives `window` the focus and listens on `connection` for kKeysAndFocus. The window must show.
void FocusAndListenForKeys(XConnection& connection, XWindow window);
// How many key presses have reached `window` since the last call; takes them from the queue.
int KeyPressesHeard(XConnection& connection, XWindow window);
// How many times `window`, which listens for kKeysAndFocus, has been given the focus itself since
// the last call (a window inside it given it, or the pointer's, do not count); takes those events
// from the queue.
int FocusesGot(XConnection& connection, XWindow window);
// For `span`, gives `window`, which listens for kKeysAndFocus, the focus back each time another
// window takes it, as a program that fights for it would; how many times it did.
int FightForFocus(XConnection& connection, XWindow window, std::chrono::milliseconds span);
// Whether another client holds the keyboard, as a locker does: a grab of the test's own is refused.
bool KeyboardIsGrabbed(XConnection& connection);
// The window that has the focus now: 0 for none, 1 for the window under the pointer (PointerRoot).
XWindow FocusedWindow(XConnection& connection);

}  // namespace x11_harness
