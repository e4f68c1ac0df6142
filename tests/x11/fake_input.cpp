/*
 * Sends pointer and key events through XTest and syncs after them, so that a caller can look at
 * the outcome at once. A click is made of the move, press and release functions and so syncs after
 * each step.
 */
#include "x11/fake_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>

namespace x11_harness {

namespace {

void FakeButton(XConnection& connection, Button button, bool press) {
  // The last argument is a delay, and CurrentTime is 0, so the event goes out without one.
  XTestFakeButtonEvent(connection.display(), static_cast<unsigned>(button), press ? True : False, CurrentTime);
  XSync(connection.display(), False);
}

}  // namespace

void MovePointer(XConnection& connection, Point to) {
  XTestFakeMotionEvent(connection.display(), DefaultScreen(connection.display()), to.x, to.y, CurrentTime);
  XSync(connection.display(), False);
}

void MovePointerBy(XConnection& connection, int dx, int dy) {
  XTestFakeRelativeMotionEvent(connection.display(), dx, dy, CurrentTime);
  XSync(connection.display(), False);
}

void PressButton(XConnection& connection, Button button) { FakeButton(connection, button, true); }

void ReleaseButton(XConnection& connection, Button button) { FakeButton(connection, button, false); }

void Click(XConnection& connection, Point at, Button button) {
  MovePointer(connection, at);
  PressButton(connection, button);
  ReleaseButton(connection, button);
}

void TapKey(XConnection& connection, const char* key) {
  const KeyCode code = XKeysymToKeycode(connection.display(), XStringToKeysym(key));
  // The code is 0 when no key of the current mapping carries the keysym; nothing has been sent by
  // then.
  if (code == 0) throw std::invalid_argument(std::string("no key for ") + key);
  XTestFakeKeyEvent(connection.display(), code, True, CurrentTime);
  XTestFakeKeyEvent(connection.display(), code, False, CurrentTime);
  XSync(connection.display(), False);
}

}  // namespace x11_harness
