/*
 * Writes points and rectangles as text, such as (3,4) and 10x20 at (3,4).
 */
#include "x11/image.h"

namespace x11_harness {

std::ostream& operator<<(std::ostream& out, Point point) { return out << "(" << point.x << "," << point.y << ")"; }

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << "x" << rect.height << " at (" << rect.left << "," << rect.top << ")";
}

}  // namespace x11_harness
