/*
 * Weighs a desktop's colour against its background by luminance, and gives way to the fixed colour
 * where the contrast falls short.
 */
#include "base/look.h"

#include <algorithm>
#include <cmath>

namespace {

// sRGB's relative luminance, from 0 for black to 1 for white.
double Luminance(Rgb rgb) {
  const auto linear = [](std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb.red) + 0.7152 * linear(rgb.green) + 0.0722 * linear(rgb.blue);
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
  const double first = Luminance(a), second = Luminance(b);
  // The lighter colour goes on top, so the arguments' order is irrelevant. The 0.05 keeps the
  // divisor above zero: black on black gives 0.05 / 0.05 = 1.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb Pick(const Colour& colour, std::optional<Rgb> from_desktop, Rgb background) {
  if (colour.desktop == DesktopColour::kNone || !from_desktop) return colour.fixed;
  return ContrastRatio(*from_desktop, background) >= kLeastReadableContrast ? *from_desktop : colour.fixed;
}
