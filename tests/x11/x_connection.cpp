#include "x11/x_connection.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace x11_harness {

namespace {

// The program's windows come and go while the tests look at them, so a request about a window that
// has just gone is expected. Xlib's default handler would end the test process; the requests' own
// results say what failed.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Some tests end the X server on purpose. Xlib's defaults would then end the test process too, on
// its next request or when it closes the connection; returning instead leaves the connection dead,
// and every later request on it fails.
int IgnoreBrokenConnection(Display*) { return 0; }
void StayAfterBrokenConnection(Display*, void*) {}

struct RootSize {
  unsigned width = 0, height = 0;
};

RootSize SizeOf(Display* display, XWindow root) {
  Window unused_root;
  int x, y;
  unsigned border, depth;
  RootSize size;
  if (!XGetGeometry(display, root, &unused_root, &x, &y, &size.width, &size.height, &border, &depth)) return {};
  return size;
}

}  // namespace

XConnection::XConnection(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the X server " + display_name);
  XSetErrorHandler(IgnoreError);
  XSetIOErrorHandler(IgnoreBrokenConnection);
  XSetIOErrorExitHandler(display_, StayAfterBrokenConnection, nullptr);
  root_ = DefaultRootWindow(display_);
}

XConnection::~XConnection() { XCloseDisplay(display_); }

int XConnection::width() const { return static_cast<int>(SizeOf(display_, root_).width); }

int XConnection::height() const { return static_cast<int>(SizeOf(display_, root_).height); }

}  // namespace x11_harness
