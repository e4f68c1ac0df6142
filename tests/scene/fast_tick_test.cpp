#include <gtest/gtest.h>

#include <algorithm>

#include "fake_scene.h"

namespace {

// Puts every snow word safely in mid-fall, so that only those a test moves can come back in.
void AllInMidFall(FakeScene& fake) {
  for (std::size_t word = 0; word < kSnowWords; ++word) fake.snow_word(word).top = 100;
}

TEST(FastTick, SetsTheClockThenMovesEachWordInOrderThenTheCrawler) {
  FakeScene fake(1024, 768);
  fake.clock.text = "13:05:08";
  AllInMidFall(fake);
  fake.snow_word(0).top = 748;  // at the floor: both come back in, with draws in word order
  fake.snow_word(5).top = 760;
  fake.random.Reseed();
  fake.journal.clear();
  fake.scene.FastTick();

  Replay replay(fake.clock.counter);
  const int top1 = replay.Draw(100) - 200;
  const int left1 = replay.Draw(1024 - 100);
  const int top6 = replay.Draw(100) - 100;
  const int left6 = replay.Draw(1024 - 150);
  const Journal expected{"clock.Caption=13:05:08",
                         "snow word 1.Top=" + std::to_string(top1),
                         "snow word 1.Left=" + std::to_string(left1),
                         "snow word 2.Top=101",
                         "snow word 3.Top=102",
                         "snow word 4.Top=105",
                         "snow word 5.Top=103",
                         "snow word 6.Top=" + std::to_string(top6),
                         "snow word 6.Left=" + std::to_string(left6),
                         "crawler.Left=1"};
  EXPECT_EQ(fake.journal, expected);
}

// The fast tick continues the sequence the slow timers left instead of reseeding.
TEST(FastTick, NeverReseedsAndLeavesAnUnchangedClockAlone) {
  FakeScene fake(1024, 768);
  fake.scene.StartUp();
  fake.journal.clear();
  for (int tick = 0; tick < 5000; ++tick) fake.scene.FastTick();
  EXPECT_EQ(std::count(fake.journal.begin(), fake.journal.end(), "Reseed"), 0);
  EXPECT_EQ(std::count_if(fake.journal.begin(), fake.journal.end(),
                          [](const std::string& entry) { return entry.starts_with("clock."); }),
            0);
}

}  // namespace
