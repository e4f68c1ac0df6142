#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "fakes.h"

namespace {

TEST(RandomSource, DrawsAKnownSequenceFromAPinnedCounter) {
  Replay pinned(20261231);
  EXPECT_EQ(pinned.Draw(1000), 198);
  EXPECT_EQ(pinned.Draw(700), 507);
  EXPECT_EQ(pinned.Draw(30), 20);
  EXPECT_EQ(pinned.Draw(100), 31);
}

// Three quarters of 2^32 leaves a quarter of all outputs unfair; they are drawn again.
TEST(RandomSource, DrawsAgainRatherThanFavourPartOfARange) {
  Replay pinned(20261231);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(pinned.Draw(1'610'612'736));
  EXPECT_EQ(drawn, (std::vector<int>{320054320, 1167013618, 1119374910, 1299185199, 247161965, 383470370,
                                     857428525, 324276451}));
}

TEST(RandomSource, EmptyAndNegativeRangesYieldZeroButStillAdvance) {
  Replay pinned(20261231);
  pinned.Draw(1000);
  pinned.Draw(700);
  pinned.Draw(30);
  pinned.Draw(100);
  EXPECT_EQ(pinned.Draw(0), 0);
  EXPECT_EQ(pinned.Draw(-5), 0);
  EXPECT_EQ(pinned.Draw(INT_MIN), 0);
  EXPECT_EQ(pinned.Draw(1000), 238);  // the eighth output, not the fifth
}

TEST(RandomSource, ReseedRestartsTheSequenceFromTheCounter) {
  Replay pinned(7);
  const int first = pinned.Draw(1'000'000);
  const int second = pinned.Draw(1'000'000);
  pinned.Reseed();
  EXPECT_EQ(pinned.Draw(1'000'000), first);
  EXPECT_EQ(pinned.Draw(1'000'000), second);
  EXPECT_NE(Replay(8).Draw(1'000'000), first);
}

class RandomSourceRange : public testing::TestWithParam<int> {};

// Every value of the range comes up, none outside it, and none much more often than another.
TEST_P(RandomSourceRange, SpreadsEvenlyOverTheWholeRange) {
  const int n = GetParam();
  constexpr int kPerValue = 400;
  Replay pinned(12345);
  std::vector<int> counts(static_cast<std::size_t>(n));
  for (int i = 0; i < n * kPerValue; ++i) {
    const int value = pinned.Draw(n);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, n);
    ++counts[static_cast<std::size_t>(value)];
  }
  double chi_square = 0;
  for (const int count : counts) chi_square += (count - kPerValue) * (count - kPerValue) / double{kPerValue};
  // Far above the 99.9th percentile for these degrees of freedom; a biased draw overshoots it.
  EXPECT_LT(chi_square, 3.0 * n + 30) << "range " << n;
  EXPECT_GT(*std::min_element(counts.begin(), counts.end()), 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomSourceRange, testing::Values(1, 2, 3, 30, 100, 424, 1000));

TEST(RandomSource, StaysBelowTheLargestRange) {
  Replay pinned(99);
  for (int i = 0; i < 10'000; ++i) ASSERT_LT(pinned.Draw(INT_MAX), INT_MAX);
}

}  // namespace
