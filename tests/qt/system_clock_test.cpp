#include "display/qt/system_clock.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The greeting's first place differs from one run to the next because the counter moves on.
TEST(SystemClock, CounterMovesBetweenReads) {
  SystemClock clock;
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 100; ++i) seen.insert(clock.Counter());
  EXPECT_GT(seen.size(), 50u);
}

}  // namespace
