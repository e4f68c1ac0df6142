#pragma once

#include <cmath>

#include "scene/layout.h"

// How the output's device pixels map to the compositor's surface coordinates, in which surfaces are
// placed and sized: the output's scale, in 120ths as the fractional-scale protocol sends it. The
// scene works in device pixels everywhere, so the motion's steps stay device pixels here too.
struct OutputScale {
  int in_120ths = 120;

  // The layout's density on this output.
  int Dpi() const { return kLayoutDpi * in_120ths / 120; }
  int ToSurface(int device) const { return static_cast<int>(std::lround(device * 120.0 / in_120ths)); }
  int ToDevice(int surface) const { return static_cast<int>(std::lround(surface * in_120ths / 120.0)); }
  bool IsOne() const { return in_120ths == 120; }
  friend bool operator==(const OutputScale&, const OutputScale&) = default;
};
