/*
 * Copies a layout and rescales its pixel fields from kLayoutDpi to the screen's density; captions
 * and colours pass through unchanged.
 */
#include "scene/layout.h"

#include <cmath>

namespace {

// The double keeps the fraction for rounding: 13 at 144 dpi is 19.5 and becomes 20.
int Scaled(int pixels, int dpi) { return static_cast<int>(std::lround(pixels * static_cast<double>(dpi) / kLayoutDpi)); }

}  // namespace

ItemLayout ScaledFor(const ItemLayout& item, int dpi) {
  ItemLayout scaled = item;
  scaled.left = Scaled(item.left, dpi);
  scaled.top = Scaled(item.top, dpi);
  scaled.font.height = Scaled(item.font.height, dpi);
  return scaled;
}

WindowLayout ScaledFor(const WindowLayout& window, int dpi) {
  WindowLayout scaled = window;
  scaled.left = Scaled(window.left, dpi);
  scaled.top = Scaled(window.top, dpi);
  scaled.width = Scaled(window.width, dpi);
  scaled.height = Scaled(window.height, dpi);
  return scaled;
}
