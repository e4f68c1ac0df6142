#include "motion/snowfall.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace {

struct SnowWordRule {
  std::size_t word;      // 0 … 5, bottom to top
  int step;
  int top_min, top_max;  // where it comes back in
  int left_room;         // its Left comes back in at 0 … window width − left_room − 1
};

constexpr SnowWordRule kRules[] = {
    {0, 3, -200, -101, 100}, {1, 1, -200, -101, 100}, {2, 2, -200, -101, 100},
    {3, 5, -200, -101, 100}, {4, 3, -200, -101, 100}, {5, 2, -100, -1, 150},
};

class SnowWord : public testing::TestWithParam<SnowWordRule> {
 protected:
  const Fall& fall() const { return kSnowFalls[GetParam().word]; }

  FakeItem word{"snow word", 333, 0, "снег"};
  FakeClock clock;
  RandomSource random{clock};
};

TEST_P(SnowWord, FallsByItsStepWhileAboveTheFloor) {
  FakeWindow window(1024, 768);
  for (const int top : {-200, 0, 747}) {  // 747 = height − 21, the last place it falls from
    word.top = top;
    FallOrComeBack(word, fall(), window, random);
    EXPECT_EQ(word.top, top + GetParam().step) << "from " << top;
    EXPECT_EQ(word.left, 333);
  }
}

TEST_P(SnowWord, ComesBackInAboveTheTopOnceItReachesTheFloor) {
  const SnowWordRule& rule = GetParam();
  FakeWindow window(1024, 768);
  int lowest_top = 0, highest_top = -1000, widest_left = 0;
  for (std::uint32_t counter = 0; counter < 5000; ++counter) {
    clock.counter = counter * 2654435761u;
    random.Reseed();
    word.top = counter % 2 ? 748 : 5000;  // at the floor or far below
    FallOrComeBack(word, fall(), window, random);
    ASSERT_GE(word.top, rule.top_min);
    ASSERT_LE(word.top, rule.top_max);
    ASSERT_GE(word.left, 0);
    ASSERT_LE(word.left, 1024 - rule.left_room - 1);
    lowest_top = std::min(lowest_top, word.top);
    highest_top = std::max(highest_top, word.top);
    widest_left = std::max(widest_left, word.left);
  }
  EXPECT_EQ(lowest_top, rule.top_min);
  EXPECT_EQ(highest_top, rule.top_max);
  EXPECT_EQ(widest_left, 1024 - rule.left_room - 1);
}

// The draws come Top first, then Left, each from the window's size.
TEST_P(SnowWord, DrawsTopBeforeLeft) {
  FakeWindow window(1024, 768);
  random.Reseed();
  word.top = 748;
  FallOrComeBack(word, fall(), window, random);
  Replay replay(clock.counter);
  EXPECT_EQ(word.top, replay.Draw(100) + fall().reentry_top);
  EXPECT_EQ(word.left, replay.Draw(1024 - GetParam().left_room));
}

// Narrower than the room, the range is negative and the word comes back in at Left 0.
TEST_P(SnowWord, ComesBackInAtTheLeftEdgeOfANarrowWindow) {
  FakeWindow window(GetParam().left_room - 1, 200);
  word.top = 180;
  word.left = 50;
  FallOrComeBack(word, fall(), window, random);
  EXPECT_EQ(word.left, 0);
}

INSTANTIATE_TEST_SUITE_P(Words, SnowWord, testing::ValuesIn(kRules),
                         [](const auto& info) { return "SnowWord" + std::to_string(info.param.word + 1); });

// From −200 at one pixel a tick, the slowest word needs height + 180 ticks to reach height − 20.
TEST(Snowfall, SlowestWordTakesTheHeightPlus180TicksToFallBack) {
  FakeWindow window(1024, 768);
  FakeClock clock;
  RandomSource random(clock);
  FakeItem word("snow word", 0, -200, "ещё снег");
  int ticks = 0;
  while (word.top < 768 - 20) {
    FallOrComeBack(word, kSnowFalls[1], window, random);
    ++ticks;
  }
  EXPECT_EQ(ticks, 768 + 180);
  FallOrComeBack(word, kSnowFalls[1], window, random);
  EXPECT_LT(word.top, -100);
}

TEST(Snowfall, ReadsTheWindowsHeightAfreshWhenTheScreenChanges) {
  FakeWindow window(1024, 768);
  FakeClock clock;
  RandomSource random(clock);
  for (const Fall& fall : kSnowFalls) {
    FakeItem word("snow word", 0, 500, "снег");
    window.height = 1000;  // taller: the word keeps falling
    FallOrComeBack(word, fall, window, random);
    EXPECT_EQ(word.top, 500 + fall.step);
    window.height = 400;  // shorter than where it stands: it comes back in
    FallOrComeBack(word, fall, window, random);
    EXPECT_LT(word.top, 0);
  }
}

}  // namespace
