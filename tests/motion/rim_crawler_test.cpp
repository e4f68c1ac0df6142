#include "motion/rim_crawler.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace {

// The crawler starts at the top-left corner, on its path.
FakeItem Crawler() { return FakeItem("crawler", 0, 0, "R"); }

struct Step {
  int left, top;
  int next_left, next_top;
};

// In a 40 × 30 window the right leg is at Left 25 and the bottom leg at Top 15.
class CrawlerStep : public testing::TestWithParam<Step> {};

TEST_P(CrawlerStep, MovesOneRuleAfterAnother) {
  const Step& step = GetParam();
  FakeWindow window(40, 30);
  FakeItem crawler = Crawler();
  crawler.left = step.left;
  crawler.top = step.top;
  CrawlRim(crawler, window);
  EXPECT_EQ(crawler.left, step.next_left);
  EXPECT_EQ(crawler.top, step.next_top);
}

INSTANTIATE_TEST_SUITE_P(Corners, CrawlerStep,
                         testing::Values(Step{0, 0, 1, 0},       // top left: rule 1 starts the lap
                                         Step{10, 0, 11, 0},     // top leg
                                         Step{24, 0, 25, 1},     // top right: rules 1 and 2
                                         Step{25, 7, 25, 8},     // right leg
                                         Step{25, 14, 24, 15},   // bottom right: rules 2 and 3
                                         Step{12, 15, 11, 15},   // bottom leg
                                         Step{1, 15, 0, 14},     // bottom left: rules 3 and 4
                                         Step{0, 7, 0, 6},       // left leg
                                         Step{0, 1, 0, 0},       // back at the top left, and stays
                                         Step{12, 7, 12, 7},     // off the path: no rule applies
                                         Step{30, 0, 30, 0},     // beyond the right leg on the top edge
                                         Step{0, 20, 0, 19}));   // below the bottom leg on the left edge

struct Lap {
  int width, height, ticks;
};

class CrawlerLap : public testing::TestWithParam<Lap> {};

// From (0, 0) round the rim and back, never more than one pixel a rule, never off the path.
TEST_P(CrawlerLap, TakesTwiceWidthPlusHeightLessSixtyThreeTicks) {
  const Lap& lap = GetParam();
  const int right = lap.width - 15, bottom = lap.height - 15;
  FakeWindow window(lap.width, lap.height);
  FakeItem crawler = Crawler();
  int ticks = 0;
  do {
    const int left = crawler.left, top = crawler.top;
    CrawlRim(crawler, window);
    ++ticks;
    ASSERT_LE(std::abs(crawler.left - left) + std::abs(crawler.top - top), 2);
    ASSERT_TRUE(crawler.left == 0 || crawler.left == right || crawler.top == 0 || crawler.top == bottom);
    ASSERT_LE(ticks, lap.ticks);
  } while (crawler.left != 0 || crawler.top != 0);
  EXPECT_EQ(ticks, lap.ticks);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CrawlerLap,
                         testing::Values(Lap{1024, 768, 3521}, Lap{40, 30, 77}, Lap{1920, 1080, 5937},
                                         Lap{320, 200, 977}));

TEST(CrawlRim, FollowsALegThatMovesWithTheWindowsEdge) {
  FakeWindow window(40, 30);
  FakeItem crawler = Crawler();
  crawler.left = 20;
  window.width = 60;  // wider: the top leg now runs on to Left 45
  for (int tick = 0; tick < 30; ++tick) CrawlRim(crawler, window);
  EXPECT_EQ(crawler.left, 45);
  EXPECT_EQ(crawler.top, 6);
}

// Left off the new path the crawler stays put for good, except on the left edge, where it climbs
// back to (0, 0) and starts a lap of the new rim.
TEST(CrawlRim, StrandedOffANewPathExceptOnTheLeftEdge) {
  FakeWindow window(1024, 768);
  FakeItem stranded = Crawler(), climbing = Crawler();
  stranded.left = 1009;
  stranded.top = 300;
  climbing.left = 0;
  climbing.top = 700;
  window.width = 800;
  window.height = 600;
  for (int tick = 0; tick < 700; ++tick) {
    CrawlRim(stranded, window);
    CrawlRim(climbing, window);
  }
  EXPECT_EQ(stranded.left, 1009);
  EXPECT_EQ(stranded.top, 300);
  EXPECT_EQ(climbing.left, 0);
  EXPECT_EQ(climbing.top, 0);
  CrawlRim(climbing, window);
  EXPECT_EQ(climbing.left, 1);
}

}  // namespace
