#include "x11/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

namespace x11_harness {

namespace {

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  const unsigned long maximum = mask >> std::countr_zero(mask);
  return static_cast<std::uint8_t>(value * 255 / maximum);
}

}  // namespace

Image TakeScreenshot(XConnection& connection) {
  XImage* shot = XGetImage(connection.display(), connection.root(), 0, 0, static_cast<unsigned>(connection.width()),
                           static_cast<unsigned>(connection.height()), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("cannot read the screen");
  Image image(shot->width, shot->height);
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.At(x, y) = {Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                        Channel(pixel, shot->blue_mask)};
    }
  }
  XDestroyImage(shot);
  return image;
}

}  // namespace x11_harness
