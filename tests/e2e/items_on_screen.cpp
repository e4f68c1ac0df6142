#include "items_on_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "x11/pixel_search.h"

using x11_harness::Rgb;

namespace {

constexpr int kTolerance = 3;

bool IsNeutralGrey(Rgb colour, int lightest_min, int lightest_max, int tolerance = kTolerance) {
  const int darkest = std::min({colour.red, colour.green, colour.blue});
  const int lightest = std::max({colour.red, colour.green, colour.blue});
  return lightest - darkest <= tolerance && lightest >= lightest_min && lightest <= lightest_max;
}

}  // namespace

bool IsSkyBlue(Rgb colour) { return x11_harness::Near(kSkyBlue, kTolerance)(colour); }

bool IsGreetingInk(Rgb colour) { return std::max({colour.red, colour.green, colour.blue}) <= 40; }

bool IsPhraseInk(Rgb colour) { return IsNeutralGrey(colour, 128 - kTolerance, 128 + kTolerance); }

bool IsClockInk(Rgb colour) { return x11_harness::Near(kCream, kTolerance)(colour); }

bool IsSnowInk(Rgb colour) { return std::min({colour.red, colour.green, colour.blue}) >= 255 - kTolerance; }

// The crawler takes its grey from the desktop's palette, which under Xvfb is Qt's own dark grey; any
// dark neutral grey will do, as long as it stays clear of the phrase's grey and the greeting's black.
// The strokes of a crawler a few pixels tall, in a preview, never reach their full grey: up to a
// seventh of the sky blue shows through them, which leaves the phrase's grey and the greeting's
// black still apart.
bool IsCrawlerInk(Rgb colour) { return IsNeutralGrey(colour, 60, 125, 12); }

namespace {

// Of the whole shot, and of each edge, how many pixels are sky blue and how many must be: falling
// snow and the greeting may cross an edge, but never cover most of it.
struct SkyCount {
  const char* where;
  int sky, wanted;
};

std::vector<SkyCount> SkyCounts(const x11_harness::Image& shot) {
  const int width = shot.width(), height = shot.height();
  std::vector<SkyCount> counts{{"whole", CountPixels(shot, shot.bounds(), IsSkyBlue), width * height * 95 / 100}};
  for (const auto& [edge, line] : {std::pair{"top edge", x11_harness::Rect{0, 0, width, 1}},
                                   {"bottom edge", x11_harness::Rect{0, height - 1, width, 1}},
                                   {"left edge", x11_harness::Rect{0, 0, 1, height}},
                                   {"right edge", x11_harness::Rect{width - 1, 0, 1, height}}})
    counts.push_back({edge, CountPixels(shot, line, IsSkyBlue), (line.width + line.height) * 3 / 4});
  return counts;
}

}  // namespace

bool IsSkyBlueEdgeToEdge(const x11_harness::Image& shot) {
  const std::vector<SkyCount> counts = SkyCounts(shot);
  return std::all_of(counts.begin(), counts.end(), [](const SkyCount& count) { return count.sky >= count.wanted; });
}

void ExpectSkyBlueEdgeToEdge(const x11_harness::Image& shot) {
  for (const SkyCount& count : SkyCounts(shot)) EXPECT_GE(count.sky, count.wanted) << count.where;
}

std::vector<x11_harness::Rect> SnowWords(const x11_harness::Image& shot) {
  constexpr int kWordGap = 6;  // wider than the space between letters, narrower than between words
  return PixelGroups(shot, shot.bounds(), IsSnowInk, kWordGap);
}

std::optional<x11_harness::Rect> Crawler(const x11_harness::Image& shot) {
  return BoundingBox(shot, shot.bounds(), IsCrawlerInk);
}

bool ClockDrawn(const x11_harness::Image& shot) { return FindPixel(shot, kClockCorner, IsClockInk).has_value(); }

bool GreetingAllOver(const x11_harness::Image& shot) {
  return CountPixels(shot, shot.bounds(), IsSkyBlue) >= shot.width() * shot.height() * 95 / 100 && ClockDrawn(shot) &&
         Crawler(shot).has_value();
}

bool GreetingAllOverEdgeToEdge(const x11_harness::Image& shot) {
  return GreetingAllOver(shot) && IsSkyBlueEdgeToEdge(shot);
}

bool IsInkAboveGreeting(Rgb colour) {
  return IsPhraseInk(colour) || IsClockInk(colour) || IsSnowInk(colour) || IsCrawlerInk(colour);
}

bool IsInkAboveClock(Rgb colour) { return IsSnowInk(colour) || IsCrawlerInk(colour); }

int LatestInkLeft(const x11_harness::Image& shot, int ink_top, int latest_ink_left) {
  // The clock's box reaches a little past its ink, and the item may show first with the glyph or the
  // space after the one the box cuts: up to a glyph and a space of the greeting's size further on.
  constexpr int kRowSlack = 10, kColumnSlack = 40;
  int latest = latest_ink_left;
  if (const auto clock = BoundingBox(shot, kClockCorner, IsClockInk); clock && ink_top < clock->bottom() + kRowSlack)
    latest = std::max(latest, clock->right() + kColumnSlack);
  return latest;
}
