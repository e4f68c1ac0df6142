#include "rim_ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "motion/rim_crawler.h"
#include "fakes.h"

namespace {

using x11_harness::Point;

// Where the glyph's top-left inked pixel sits in the crawler's box; any fixed offset will do.
constexpr Point kGlyphOffset{1, 3};

// Where the real crawler's glyph is before the first tick and after each of `ticks` ticks.
std::vector<Point> Sightings(int width, int height, int ticks) {
  FakeWindow window(width, height);
  FakeItem crawler("crawler", 0, 0, "R");
  std::vector<Point> seen;
  for (int tick = 0; tick <= ticks; ++tick) {
    seen.push_back({crawler.left + kGlyphOffset.x, crawler.top + kGlyphOffset.y});
    CrawlRim(crawler, window);
  }
  return seen;
}

TEST(TicksBetween, CountsEveryStretchOfALapUpToOneCorner) {
  constexpr int kWidth = 100, kHeight = 60;
  constexpr int kLap = 2 * (kWidth - 15) + 2 * (kHeight - 15) - 3;
  constexpr int kShorterThanALeg = kHeight - 16;  // so at most one corner lies between
  const std::vector<Point> seen = Sightings(kWidth, kHeight, kLap + kShorterThanALeg);
  for (int from = 0; from < kLap; ++from)
    for (int apart = 0; apart <= kShorterThanALeg; ++apart)
      ASSERT_EQ(TicksBetween(seen[from], seen[from + apart], kWidth, kHeight), apart) << "from tick " << from;
}

// What the benchmark sees at 1920 × 1080: twenty seconds after start-up the crawler has turned the
// top-right corner.
TEST(TicksBetween, CountsTwentySecondsRoundTheTopRightCornerOfAFullHdScreen) {
  const std::vector<Point> seen = Sightings(1920, 1080, 2100);
  EXPECT_EQ(TicksBetween(seen[50], seen[2050], 1920, 1080), 2000);
}

TEST(TicksBetween, RefusesSightingsOnOppositeEdges) {
  const std::vector<Point> seen = Sightings(100, 60, 140);
  ASSERT_EQ(seen[10].y, seen[0].y);                      // on the top edge
  ASSERT_EQ(seen[140].y, seen[0].y + 60 - 15);           // on the bottom edge
  EXPECT_THROW(TicksBetween(seen[10], seen[140], 100, 60), std::runtime_error);
}

// The pace is the ticks over the seconds between the sightings, whichever box the client's crawler
// is seen by; a box of another size is another thing seen, and no pace.
TEST(TicksPerSecond, DividesTheTicksByTheTimeBetweenSightingsOfOneBox) {
  using std::chrono::milliseconds;
  const auto start = std::chrono::steady_clock::time_point{};
  struct Case {
    x11_harness::Rect first, last;
    milliseconds apart;
    double ticks_per_second;
  };
  const Case cases[] = {
      {{100, 0, 10, 15}, {1100, 0, 10, 15}, milliseconds(10'000), 100},  // along the top edge
      {{1800, 0, 10, 15}, {1895, 500, 10, 15}, milliseconds(2'000), 297},  // round the top-right corner
      {{300, 0, 10, 15}, {350, 0, 10, 15}, milliseconds(1'000), 50},     // a client that keeps half the pace
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TicksPerSecond({start, c.first}, {start + c.apart, c.last}, 1920, 1080), c.ticks_per_second)
        << c.first << " to " << c.last;
  EXPECT_THROW(TicksPerSecond({start, {100, 0, 10, 15}}, {start + milliseconds(1'000), {200, 0, 11, 15}}, 1920, 1080),
               std::runtime_error);
}

}  // namespace
