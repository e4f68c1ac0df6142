#include "scene/due_ticks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr std::int64_t kTen = 10'000;  // a 10 ms timer, in microseconds

struct Wakes {
  const char* name;
  std::vector<std::int64_t> at_us;
  std::vector<int> ticks;
};

void PrintTo(const Wakes& wakes, std::ostream* out) { *out << wakes.name; }

class DueTicksOn : public testing::TestWithParam<Wakes> {};

TEST_P(DueTicksOn, EachWakeRunsTheTicksDueSinceTheLast) {
  DueTicks due(kTen);
  std::vector<int> ticks;
  for (const std::int64_t at : GetParam().at_us) ticks.push_back(due.At(at));
  EXPECT_EQ(ticks, GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, DueTicksOn,
    testing::Values(Wakes{"OnTime", {10'000, 20'000, 30'000}, {1, 1, 1}},
                    Wakes{"ALittleLateEachTime", {10'900, 20'900, 30'900}, {1, 1, 1}},
                    // Woken 25 ms late once: its own tick and the two it missed run then, and the
                    // next wake is one tick again.
                    Wakes{"OnceLate", {10'000, 45'000, 50'000, 60'000}, {1, 3, 1, 1}},
                    // A wake a hair early is still its tick, and the one after it is not counted twice.
                    Wakes{"EarlyThenOnTime", {9'990, 19'990, 30'000, 40'000}, {1, 1, 1, 1}},
                    // Three wakes in one period, as after a slow tick: each runs one.
                    Wakes{"CrowdedWakes", {10'000, 10'500, 11'000, 40'000}, {1, 1, 1, 1}},
                    // Ten seconds stalled: a few ticks, then on at the pace from there.
                    Wakes{"LongStall", {10'000, 10'010'000, 10'020'000, 10'030'000},
                          {1, DueTicks::kMostAtOnce, 1, 1}}),
    testing::PrintToStringParamName());

}  // namespace
