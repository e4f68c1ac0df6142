#include "x11/x_connection.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace x11_harness {

namespace {

// The program's windows come and go while the tests look at them, so a request about a window that
// has just gone is expected. Xlib's default handler would end the test process; the requests' own
// results say what failed.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XConnection::XConnection(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the X server " + display_name);
  XSetErrorHandler(IgnoreError);
  root_ = DefaultRootWindow(display_);
  width_ = DisplayWidth(display_, DefaultScreen(display_));
  height_ = DisplayHeight(display_, DefaultScreen(display_));
}

XConnection::~XConnection() { XCloseDisplay(display_); }

}  // namespace x11_harness
