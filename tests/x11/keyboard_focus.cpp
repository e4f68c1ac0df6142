/*
 * Gives a window the focus, counts the key presses that reach it, and asks the server about the
 * keyboard's state. Counting needs FocusAndListenForKeys to have been called first on the same
 * connection, since the server reports events to the client that selected them.
 */
#include "x11/keyboard_focus.h"

#include <X11/Xlib.h>

namespace x11_harness {

void FocusAndListenForKeys(XConnection& connection, XWindow window) {
  XSelectInput(connection.display(), window, KeyPressMask);
  XSetInputFocus(connection.display(), window, RevertToPointerRoot, CurrentTime);
  XSync(connection.display(), False);
}

int KeyPressesHeard(XConnection& connection, XWindow window) {
  // Brings in the events the server has already sent, so that none is missed in the count.
  XSync(connection.display(), False);
  int presses = 0;
  XEvent event;
  while (XCheckTypedWindowEvent(connection.display(), window, KeyPress, &event)) ++presses;
  return presses;
}

bool KeyboardIsGrabbed(XConnection& connection) {
  Display* display = connection.display();
  const int status = XGrabKeyboard(display, connection.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  // Undone at once, so that asking does not keep the keyboard from others.
  if (status == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  return status == AlreadyGrabbed;
}

XWindow FocusedWindow(XConnection& connection) {
  XWindow focus = 0;
  int revert_to = 0;
  XGetInputFocus(connection.display(), &focus, &revert_to);
  return focus;
}

}  // namespace x11_harness
