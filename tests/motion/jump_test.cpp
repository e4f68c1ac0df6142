/*
 * Checks the order and ranges of a jump's two draws by replaying them from the same counter.
 */
#include "motion/jump.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace {

TEST(Jump, DrawsLeftThenTopFromTheWindowsSize) {
  Journal journal;
  FakeWindow window(1024, 768);
  FakeItem item("item", 5, 5, "text", &journal);
  FakeClock clock;
  RandomSource random(clock);
  random.Reseed();
  Jump(item, Room{600, 30}, window, random);
  Replay replay(clock.counter);
  // The ranges are 1024 − 600 = 424, then 768 − 30 = 738.
  const int left = replay.Draw(1024 - 600);
  const int top = replay.Draw(768 - 30);
  EXPECT_EQ(journal, (Journal{"item.Left=" + std::to_string(left), "item.Top=" + std::to_string(top)}));
}

}  // namespace
