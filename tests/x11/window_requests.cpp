/*
 * Changes windows and counts button presses over the test's own connection. XSync after a request
 * sends it and waits until the server has handled it, so the next step sees its effect. Presses
 * are counted only after SelectPresses has asked for them.
 */
#include "x11/window_requests.h"

#include <X11/Xlib.h>

namespace x11_harness {

void Reparent(XConnection& connection, XWindow window, XWindow parent, Point at) {
  XReparentWindow(connection.display(), window, parent, at.x, at.y);
  XSync(connection.display(), False);
}

void Resize(XConnection& connection, XWindow window, int width, int height) {
  XResizeWindow(connection.display(), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(connection.display(), False);
}

void SelectPresses(XConnection& connection, XWindow window) {
  XSelectInput(connection.display(), window, ButtonPressMask);
  XSync(connection.display(), False);
}

int PressesOn(XConnection& connection, XWindow window) {
  Display* display = connection.display();
  // Brings the events the server has already sent into the queue before counting.
  XSync(display, False);
  int presses = 0;
  while (XPending(display) > 0) {
    XEvent event;
    // Empties the connection's whole queue: events of other kinds or windows are dropped
    // uncounted.
    XNextEvent(display, &event);
    presses += event.type == ButtonPress && event.xbutton.window == window;
  }
  return presses;
}

XWindow MakeInputOnlyWindow(XConnection& connection) {
  // X demands depth 0 and border width 0 for an InputOnly window.
  const Window window = XCreateWindow(connection.display(), connection.root(), 0, 0, 10, 10, 0, 0, InputOnly,
                                      CopyFromParent, 0, nullptr);
  XSync(connection.display(), False);
  return window;
}

void DestroyWindow(XConnection& connection, XWindow window) {
  XDestroyWindow(connection.display(), window);
  XSync(connection.display(), False);
}

}  // namespace x11_harness
