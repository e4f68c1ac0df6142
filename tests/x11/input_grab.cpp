/*
 * Holds an active grab of one device on the root window from construction until release or
 * destruction. A refused grab throws, so an object that exists did get its grab, and both ends
 * sync so that the server has acted on return.
 */
#include "x11/input_grab.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <string>

namespace x11_harness {

InputGrab::InputGrab(XConnection& connection, Device device) : connection_(connection), device_(device) {
  Display* display = connection.display();
  const int status = device == Device::kKeyboard
                         ? XGrabKeyboard(display, connection.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime)
                         : XGrabPointer(display, connection.root(), False, ButtonPressMask, GrabModeAsync,
                                        GrabModeAsync, None, None, CurrentTime);
  if (status != GrabSuccess)
    throw std::runtime_error(std::string("the test cannot grab the ") +
                             (device == Device::kKeyboard ? "keyboard" : "pointer"));
  XSync(display, False);
}

InputGrab::~InputGrab() { Release(); }

void InputGrab::Release() {
  // The destructor calls this even after an early release; a second ungrab could end a later grab
  // made on the same connection.
  if (!held_) return;
  held_ = false;
  if (device_ == Device::kKeyboard)
    XUngrabKeyboard(connection_.display(), CurrentTime);
  else
    XUngrabPointer(connection_.display(), CurrentTime);
  XSync(connection_.display(), False);
}

}  // namespace x11_harness
