#include "x11/plain_window.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace x11_harness {

namespace {

unsigned long PixelOf(XConnection& connection, Rgb colour) {
  Display* display = connection.display();
  XColor exact{};
  exact.red = static_cast<unsigned short>(colour.red * 257);
  exact.green = static_cast<unsigned short>(colour.green * 257);
  exact.blue = static_cast<unsigned short>(colour.blue * 257);
  if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &exact))
    throw std::runtime_error("cannot allocate a window colour");
  return exact.pixel;
}

}  // namespace

PlainWindow::PlainWindow(XConnection& connection, const Rect& where, Rgb colour)
    : connection_(connection),
      window_(XCreateSimpleWindow(connection.display(), connection.root(), where.left, where.top,
                                  static_cast<unsigned>(where.width), static_cast<unsigned>(where.height), 0, 0,
                                  PixelOf(connection, colour))) {
  XMapWindow(connection.display(), window_);
  XSync(connection.display(), False);
}

PlainWindow::~PlainWindow() {
  XDestroyWindow(connection_.display(), window_);
  XSync(connection_.display(), False);
}

}  // namespace x11_harness
