#include <gtest/gtest.h>

#include "fake_scene.h"

namespace {

struct SnowWordRule {
  int label;
  int step;
  int top_min, top_max;  // where it comes back in
  int left_margin;       // its Left comes back in at 0 … ClientWidth − left_margin − 1
};

constexpr SnowWordRule kRules[] = {
    {4, 3, -200, -101, 100}, {5, 1, -200, -101, 100}, {6, 2, -200, -101, 100},
    {7, 5, -200, -101, 100}, {8, 3, -200, -101, 100}, {9, 2, -100, -1, 150},
};

// Puts every snow word except `label` safely in mid-fall so that only `label` can come back in.
void Isolate(FakeScene& scene, int label, int top) {
  for (const SnowWordRule& rule : kRules) scene.Label(rule.label).top = 100;
  scene.Label(label).top = top;
}

class SnowWord : public testing::TestWithParam<SnowWordRule> {};

TEST_P(SnowWord, FallsByItsStepWhileAboveTheThreshold) {
  const SnowWordRule& rule = GetParam();
  FakeScene scene(1024, 768);
  for (const int top : {-200, 0, 747}) {  // 747 = ClientHeight − 21, the last place it falls from
    Isolate(scene, rule.label, top);
    scene.Label(rule.label).left = 333;
    scene.form.Timer3Timer();
    EXPECT_EQ(scene.Label(rule.label).top, top + rule.step) << "from " << top;
    EXPECT_EQ(scene.Label(rule.label).left, 333);
  }
}

TEST_P(SnowWord, ComesBackInAboveTheTopOnceItReachesTheThreshold) {
  const SnowWordRule& rule = GetParam();
  FakeScene scene(1024, 768);
  int lowest_top = 0, highest_top = -1000, widest_left = 0;
  for (std::uint32_t counter = 0; counter < 5000; ++counter) {
    scene.clock.counter = counter * 2654435761u;
    scene.random.Reseed();
    Isolate(scene, rule.label, counter % 2 ? 748 : 5000);  // at the threshold or far below
    scene.form.Timer3Timer();
    const FakeItem& word = scene.Label(rule.label);
    ASSERT_GE(word.top, rule.top_min);
    ASSERT_LE(word.top, rule.top_max);
    ASSERT_GE(word.left, 0);
    ASSERT_LE(word.left, 1024 - rule.left_margin - 1);
    lowest_top = std::min(lowest_top, word.top);
    highest_top = std::max(highest_top, word.top);
    widest_left = std::max(widest_left, word.left);
  }
  EXPECT_EQ(lowest_top, rule.top_min);
  EXPECT_EQ(highest_top, rule.top_max);
  EXPECT_EQ(widest_left, 1024 - rule.left_margin - 1);
}

// Narrower than the margin, the range is negative and the word comes back in at Left 0.
TEST_P(SnowWord, ComesBackInAtTheLeftEdgeOfANarrowScreen) {
  const SnowWordRule& rule = GetParam();
  FakeScene scene(rule.left_margin - 1, 200);
  Isolate(scene, rule.label, 180);
  scene.Label(rule.label).left = 50;
  scene.form.Timer3Timer();
  EXPECT_EQ(scene.Label(rule.label).left, 0);
}

INSTANTIATE_TEST_SUITE_P(Words, SnowWord, testing::ValuesIn(kRules),
                         [](const auto& info) { return "Label" + std::to_string(info.param.label); });

TEST(Timer3Timer, SetsTheClockFirstAndDrawsForReturningWordsInOrderTopBeforeLeft) {
  FakeScene scene(1024, 768);
  scene.clock.text = "13:05:08";
  Isolate(scene, 4, 748);
  scene.Label(9).top = 760;
  scene.random.Reseed();
  scene.journal.clear();
  scene.form.Timer3Timer();

  Replay replay(scene.clock.counter);
  const int top4 = replay.Draw(100) - 200;
  const int left4 = replay.Draw(1024 - 100);
  const int top9 = replay.Draw(100) - 100;
  const int left9 = replay.Draw(1024 - 150);
  const Journal expected{"Label3.Caption=13:05:08",
                         "Label4.Top=" + std::to_string(top4),
                         "Label4.Left=" + std::to_string(left4),
                         "Label5.Top=101",
                         "Label6.Top=102",
                         "Label7.Top=105",
                         "Label8.Top=103",
                         "Label9.Top=" + std::to_string(top9),
                         "Label9.Left=" + std::to_string(left9),
                         "Label10.Left=1"};
  EXPECT_EQ(scene.journal, expected);
}

// The fast tick continues the sequence the slow timers left instead of reseeding.
TEST(Timer3Timer, NeverReseedsAndLeavesAnUnchangedClockAlone) {
  FakeScene scene(1024, 768);
  scene.form.FormCreate();
  scene.journal.clear();
  for (int tick = 0; tick < 5000; ++tick) scene.form.Timer3Timer();
  EXPECT_EQ(std::count(scene.journal.begin(), scene.journal.end(), "Reseed"), 0);
  EXPECT_EQ(std::count_if(scene.journal.begin(), scene.journal.end(),
                          [](const std::string& entry) { return entry.starts_with("Label3."); }),
            0);
}

// From −200 at one pixel a tick, Label5 needs ClientHeight + 180 ticks to reach ClientHeight − 20.
TEST(Timer3Timer, SlowestWordTakesClientHeightPlus180TicksToFallBack) {
  FakeScene scene(1024, 768);
  scene.Label(5).top = -200;
  int ticks = 0;
  while (scene.Label(5).top < 768 - 20) {
    scene.form.Timer3Timer();
    ++ticks;
  }
  EXPECT_EQ(ticks, 768 + 180);
  scene.form.Timer3Timer();
  EXPECT_LT(scene.Label(5).top, -100);
}

TEST(Timer3Timer, ReadsTheClientHeightAfreshWhenTheScreenChanges) {
  FakeScene scene(1024, 768);
  for (const SnowWordRule& rule : kRules) scene.Label(rule.label).top = 500;
  scene.window.height = 1000;  // grown: every word keeps falling
  scene.form.Timer3Timer();
  for (const SnowWordRule& rule : kRules) EXPECT_EQ(scene.Label(rule.label).top, 500 + rule.step);
  scene.window.height = 400;  // shrunk below them: every word comes back in on the next tick
  scene.form.Timer3Timer();
  for (const SnowWordRule& rule : kRules) EXPECT_LT(scene.Label(rule.label).top, 0) << rule.label;
}

}  // namespace
