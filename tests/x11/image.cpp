/*
 * Prints points and rectangles, such as "30x20 at (5,7)", and copies a part out of a picture.
 */
#include "x11/image.h"

namespace x11_harness {

std::ostream& operator<<(std::ostream& out, Point point) { return out << "(" << point.x << "," << point.y << ")"; }

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << "x" << rect.height << " at (" << rect.left << "," << rect.top << ")";
}

Image Image::Part(const Rect& part) const {
  Image cut(part.width, part.height);
  // The part's top left corner becomes (0,0) of the copy; nothing is clipped here.
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) cut.At(x, y) = At(part.left + x, part.top + y);
  return cut;
}

}  // namespace x11_harness
