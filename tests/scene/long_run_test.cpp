#include <gtest/gtest.h>

#include "fake_scene.h"
#include "heap_in_use.h"

namespace {

constexpr long kTicksPerDay = 24L * 60 * 60 * 100;  // the fast timer's ticks in a day

// Every item stays in the band its rules allow, so nothing is lost for good however long it runs.
void ExpectInBands(FakeScene& fake, long tick) {
  const int w = fake.window.width, h = fake.window.height;
  const FakeItem& greeting = fake.greeting();
  ASSERT_TRUE(greeting.left >= 0 && greeting.left <= std::max(0, w - 601)) << "tick " << tick;
  ASSERT_TRUE(greeting.top >= 0 && greeting.top <= std::max(0, h - 31)) << "tick " << tick;
  const FakeItem& phrase = fake.phrase();
  ASSERT_TRUE(phrase.left >= 0 && phrase.left <= std::max(0, w - 901)) << "tick " << tick;
  ASSERT_TRUE(phrase.top >= 0 && phrase.top <= std::max(0, h - 331)) << "tick " << tick;
  for (std::size_t index = 0; index < kSnowWords; ++index) {
    const FakeItem& word = fake.snow_word(index);
    ASSERT_TRUE(word.top >= -200 && word.top < h - 20 + 5) << word.name << " at tick " << tick;
  }
  const FakeItem& crawler = fake.crawler();
  const bool on_rim = crawler.left == 0 || crawler.left == w - 15 || crawler.top == 0 || crawler.top == h - 15;
  ASSERT_TRUE(on_rim) << "crawler at (" << crawler.left << ", " << crawler.top << ") at tick " << tick;
}

class SimulatedDay : public testing::TestWithParam<std::pair<int, int>> {};

// A day of fast ticks with the slow timers in step, a clock that moves on every second and a
// counter that moves on every tick. After the first hour the heap must not grow at all.
TEST_P(SimulatedDay, KeepsEveryItemInItsBandInConstantMemory) {
  const auto [width, height] = GetParam();
  FakeScene fake(width, height, FakeScene::Record::kNothing);
  fake.scene.StartUp();
  std::size_t heap_after_an_hour = 0;
  for (long tick = 1; tick <= kTicksPerDay; ++tick) {
    fake.clock.counter = static_cast<std::uint32_t>(tick) * 2654435761u;
    if (tick % 100 == 0) fake.clock.text = std::to_string(tick / 100 % 86400);
    if (tick % 300 == 0) fake.scene.JumpGreeting();
    if (tick % 600 == 0) fake.scene.ShowNextPhrase();
    fake.scene.FastTick();
    if (tick >= 600) ExpectInBands(fake, tick);
    if (tick == kTicksPerDay / 24) heap_after_an_hour = HeapInUse();
  }
  EXPECT_EQ(HeapInUse(), heap_after_an_hour);
}

INSTANTIATE_TEST_SUITE_P(Screens, SimulatedDay,
                         testing::Values(std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{320, 200}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
