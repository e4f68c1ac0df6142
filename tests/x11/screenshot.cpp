#include "x11/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

#include "x11/recent_frames.h"

namespace x11_harness {

namespace {

// Where one colour channel lies in a pixel value, and how to scale it to 0 … 255.
class Channel {
 public:
  explicit Channel(unsigned long mask) : shift_(std::countr_zero(mask)), maximum_(mask >> shift_) {}

  // Eight-bit channels, the usual case, need no division: a huge screen has millions of pixels.
  std::uint8_t Of(unsigned long pixel) const {
    const unsigned long value = (pixel >> shift_) & maximum_;
    return static_cast<std::uint8_t>(maximum_ == 255 ? value : value * 255 / maximum_);
  }

 private:
  int shift_;
  unsigned long maximum_;
};

}  // namespace

Image TakeScreenshot(XConnection& connection) {
  return TakeScreenshot(connection, {0, 0, connection.width(), connection.height()});
}

Image TakeScreenshot(XConnection& connection, const Rect& area) {
  XImage* shot = XGetImage(connection.display(), connection.root(), area.left, area.top,
                           static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("cannot read the screen");
  Image image(shot->width, shot->height);
  const Channel red(shot->red_mask), green(shot->green_mask), blue(shot->blue_mask);
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.At(x, y) = {red.Of(pixel), green.Of(pixel), blue.Of(pixel)};
    }
  }
  XDestroyImage(shot);
  RememberFrame(image);
  return image;
}

}  // namespace x11_harness
