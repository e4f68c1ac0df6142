/*
 * Creates a window of one colour directly on the root window, maps it, and destroys it with the
 * object or earlier through Destroy. Without a depth it uses the default visual and a colour
 * allocated from the default colormap. With one it finds a TrueColor visual of that depth and
 * computes the pixel itself. The connection is kept by reference, so it must outlive the window.
 */
#include "x11/plain_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>
#include <string>

namespace x11_harness {

namespace {

unsigned long PixelOf(XConnection& connection, Rgb colour) {
  Display* display = connection.display();
  XColor exact{};
  // X colours have 16 bits a channel; 257 spreads 0 to 255 over the full range, as 255 * 257 =
  // 65535.
  exact.red = static_cast<unsigned short>(colour.red * 257);
  exact.green = static_cast<unsigned short>(colour.green * 257);
  exact.blue = static_cast<unsigned short>(colour.blue * 257);
  if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &exact))
    throw std::runtime_error("cannot allocate a window colour");
  return exact.pixel;
}

XVisualInfo TrueColorOfDepth(Display* display, int depth) {
  XVisualInfo info;
  if (!XMatchVisualInfo(display, DefaultScreen(display), depth, TrueColor, &info))
    throw std::runtime_error("the X server has no TrueColor visual of depth " + std::to_string(depth));
  return info;
}

// An opaque pixel in a TrueColor visual of 8 bits a channel, with alpha where the depth has room.
unsigned long TrueColorPixel(Rgb colour, int depth) {
  // Red 255, green 128, blue 0 gives 0xff8000 at depth 24 and 0xffff8000 at depth 32, where a zero
  // alpha would mean transparent to a compositor.
  const unsigned long alpha = depth == 32 ? 0xff000000ul : 0;
  return alpha | static_cast<unsigned long>(colour.red) << 16 | static_cast<unsigned long>(colour.green) << 8 |
         colour.blue;
}

}  // namespace

PlainWindow::PlainWindow(XConnection& connection, const Rect& where, Rgb colour, std::optional<int> depth,
                         long events)
    : connection_(connection) {
  Display* display = connection.display();
  const auto width = static_cast<unsigned>(where.width), height = static_cast<unsigned>(where.height);
  if (depth) {
    const XVisualInfo info = TrueColorOfDepth(display, *depth);
    // A window's colormap must belong to its visual, so the default one may not do here.
    colormap_ = XCreateColormap(display, connection.root(), info.visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    attributes.background_pixel = TrueColorPixel(colour, *depth);
    // Without a border pixel the window would copy its parent's border, which the server refuses
    // with BadMatch when the depths differ, even for a border of width 0.
    attributes.border_pixel = 0;
    window_ = XCreateWindow(display, connection.root(), where.left, where.top, width, height, 0, *depth, InputOutput,
                            info.visual, CWColormap | CWBackPixel | CWBorderPixel, &attributes);
    visual_ = info.visualid;
  } else {
    window_ = XCreateSimpleWindow(display, connection.root(), where.left, where.top, width, height, 0, 0,
                                  PixelOf(connection, colour));
    visual_ = XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)));
  }
  // Selected before mapping, so that the events mapping causes are not missed.
  XSelectInput(display, window_, events);
  XMapWindow(display, window_);
  XSync(display, False);
}

PlainWindow::~PlainWindow() {
  // The window is 0 after Destroy; a colormap exists only where a depth was asked for.
  if (window_ != 0) XDestroyWindow(connection_.display(), window_);
  if (colormap_ != 0) XFreeColormap(connection_.display(), colormap_);
  XSync(connection_.display(), False);
}

void PlainWindow::Destroy() {
  XDestroyWindow(connection_.display(), window_);
  XSync(connection_.display(), False);
  // Keeps the destructor from destroying the window a second time.
  window_ = 0;
}

}  // namespace x11_harness
