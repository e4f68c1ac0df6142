#include "x11/image.h"

namespace x11_harness {

std::ostream& operator<<(std::ostream& out, Point point) { return out << "(" << point.x << "," << point.y << ")"; }

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << "x" << rect.height << " at (" << rect.left << "," << rect.top << ")";
}

Image Cropped(const Image& image, const Rect& area) {
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) part.At(x, y) = image.At(area.left + x, area.top + y);
  return part;
}

}  // namespace x11_harness
