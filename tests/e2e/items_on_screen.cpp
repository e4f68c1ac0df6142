#include "items_on_screen.h"

#include <algorithm>

#include "x11/pixel_search.h"

using x11_harness::Rgb;

namespace {

constexpr int kTolerance = 3;

bool IsNeutralGrey(Rgb colour, int lightest_min, int lightest_max) {
  const int darkest = std::min({colour.red, colour.green, colour.blue});
  const int lightest = std::max({colour.red, colour.green, colour.blue});
  return lightest - darkest <= kTolerance && lightest >= lightest_min && lightest <= lightest_max;
}

}  // namespace

bool IsSkyBlue(Rgb colour) { return x11_harness::Near({166, 202, 240}, kTolerance)(colour); }

bool IsGreetingInk(Rgb colour) { return std::max({colour.red, colour.green, colour.blue}) <= 40; }

bool IsPhraseInk(Rgb colour) { return IsNeutralGrey(colour, 128 - kTolerance, 128 + kTolerance); }

bool IsClockInk(Rgb colour) { return x11_harness::Near({255, 251, 240}, kTolerance)(colour); }

bool IsSnowInk(Rgb colour) { return std::min({colour.red, colour.green, colour.blue}) >= 255 - kTolerance; }

// The crawler takes its grey from the desktop's palette, which under Xvfb is Qt's own dark grey; any
// dark neutral grey will do, as long as it stays clear of the phrase's grey and the greeting's black.
bool IsCrawlerInk(Rgb colour) { return IsNeutralGrey(colour, 60, 120); }
