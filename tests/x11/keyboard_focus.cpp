/*
 * Gives a window the keyboard's focus, counts the key and focus events that reach it, and asks the
 * server who holds the focus or the keyboard. The counting functions take events from the
 * connection's queue, so each event counts once, and only for a window whose events this
 * connection has selected.
 */
#include "x11/keyboard_focus.h"

#include <X11/Xlib.h>

#include "x11/poll_until.h"

namespace x11_harness {

// The header writes the mask as plain numbers, without Xlib's names; this stops the build if the
// two differ.
static_assert(kKeysAndFocus == (KeyPressMask | FocusChangeMask));

namespace {

// The window itself got or lost the focus, rather than a window inside it or the one under the
// pointer while the focus follows it; and no grab took it or gave it back.
bool IsOwnFocusChange(const XFocusChangeEvent& change) {
  // Moves of the focus between this window and a window inside it count too, as NotifyInferior.
  const bool itself = change.detail == NotifyAncestor || change.detail == NotifyInferior ||
                      change.detail == NotifyNonlinear;
  return itself && (change.mode == NotifyNormal || change.mode == NotifyWhileGrabbed);
}

}  // namespace

void GiveFocus(XConnection& connection, XWindow window) {
  XSetInputFocus(connection.display(), window, RevertToPointerRoot, CurrentTime);
  XSync(connection.display(), False);
}

void FocusAndListenForKeys(XConnection& connection, XWindow window) {
  // Selected before the focus is given, so that the resulting FocusIn is reported.
  XSelectInput(connection.display(), window, kKeysAndFocus);
  GiveFocus(connection, window);
}

int KeyPressesHeard(XConnection& connection, XWindow window) {
  // Waits until the server has answered, so that events it sent before are in the queue.
  XSync(connection.display(), False);
  int presses = 0;
  XEvent event;
  while (XCheckTypedWindowEvent(connection.display(), window, KeyPress, &event)) ++presses;
  return presses;
}

int FocusesGot(XConnection& connection, XWindow window) {
  XSync(connection.display(), False);
  int focuses = 0;
  XEvent event;
  while (XCheckTypedWindowEvent(connection.display(), window, FocusIn, &event))
    if (IsOwnFocusChange(event.xfocus)) ++focuses;
  return focuses;
}

int FightForFocus(XConnection& connection, XWindow window, std::chrono::milliseconds span) {
  Display* display = connection.display();
  int takes = 0;
  PollUntil(span, [&] {
    XEvent event;
    while (XCheckTypedWindowEvent(display, window, FocusOut, &event)) {
      if (!IsOwnFocusChange(event.xfocus)) continue;
      GiveFocus(connection, window);
      ++takes;
    }
    // Sends the requests made above and brings in any newer FocusOut for the next round. Returning
    // false keeps the polling going until the span is over.
    XSync(display, False);
    return false;
  });
  return takes;
}

bool KeyboardIsGrabbed(XConnection& connection) {
  Display* display = connection.display();
  // A successful grab is only a probe and is let go at once, or the test itself would keep the
  // keys from other windows.
  const int status = XGrabKeyboard(display, connection.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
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
