/*
 * Checks where the greeting (Label1, moved by Timer1Timer) and the phrase (Label2, moved by
 * Timer2Timer) land, and which phrases are shown. The exact tests compare the scene's journal with
 * a Replay that makes the same draws from the same counter, so the order of draws matters as much
 * as their ranges. The others reseed many times and check the limits reached or the captions seen.
 */
#include <gtest/gtest.h>

#include <set>

#include "fake_scene.h"

namespace {

// Matches the form in which FakeItem writes a change to the journal.
std::string Entry(const char* what, int value) { return std::string(what) + "=" + std::to_string(value); }

TEST(Timer1Timer, ReseedsThenDrawsLeftThenTopFromTheClientSize) {
  FakeScene scene(1024, 768);
  scene.form.Timer1Timer();
  Replay replay(scene.clock.counter);
  const int left = replay.Draw(1024 - 600);
  const int top = replay.Draw(768 - 30);
  EXPECT_EQ(scene.journal, (Journal{"Reseed", Entry("Label1.Left", left), Entry("Label1.Top", top)}));
}

TEST(Timer2Timer, ChangesTheCaptionBeforeItMovesAndReseedsBeforeEach) {
  FakeScene scene(1024, 768);
  // FormCreate fills the phrase table that Timer2Timer draws from; its own entries are then
  // cleared from the journal.
  scene.form.FormCreate();
  scene.journal.clear();
  scene.clock.counter = 77;
  scene.form.Timer2Timer();
  Replay replay(77);
  const std::string phrase(kPhrases[static_cast<std::size_t>(replay.Draw(30))]);
  // The counter has not changed, so this restarts the sequence: left comes from the same first
  // random value as the phrase, scaled to another range.
  replay.Reseed();
  const int left = replay.Draw(1024 - 900);
  const int top = replay.Draw(768 - 330);
  EXPECT_EQ(scene.journal, (Journal{"Reseed", "Label2.Caption=" + phrase, "Reseed", Entry("Label2.Left", left),
                                    Entry("Label2.Top", top)}));
}

// Each maximum is the client size less the item's margin less 1, or 0 if that is negative: 1024 -
// 600 - 1 = 423.
struct Band {
  int width, height;
  int greeting_left_max, greeting_top_max;
  int phrase_left_max, phrase_top_max;
};

class RelocationBands : public testing::TestWithParam<Band> {};

// Over many reseeds every place lies in its band and the band's far corner is reached. Where a
// margin exceeds the client area the range is negative and the item stays at 0, unclamped.
TEST_P(RelocationBands, KeepItemsWithinTheMargins) {
  const Band& band = GetParam();
  FakeScene scene(band.width, band.height);
  scene.form.FormCreate();
  Band reached{band.width, band.height, 0, 0, 0, 0};
  for (std::uint32_t counter = 0; counter < 20'000; ++counter) {
    // The product wraps modulo 2^32. The multiplier is odd, so different counters still give
    // different seeds, but spread far apart: 1 gives 2654435761 and 2 gives 1013904226.
    scene.clock.counter = counter * 2654435761u;
    scene.form.Timer1Timer();
    scene.form.Timer2Timer();
    ASSERT_GE(scene.Label(1).left, 0);
    ASSERT_GE(scene.Label(1).top, 0);
    ASSERT_GE(scene.Label(2).left, 0);
    ASSERT_GE(scene.Label(2).top, 0);
    reached.greeting_left_max = std::max(reached.greeting_left_max, scene.Label(1).left);
    reached.greeting_top_max = std::max(reached.greeting_top_max, scene.Label(1).top);
    reached.phrase_left_max = std::max(reached.phrase_left_max, scene.Label(2).left);
    reached.phrase_top_max = std::max(reached.phrase_top_max, scene.Label(2).top);
  }
  // Equality fails both when a place lies beyond the band and when its limit is never reached.
  EXPECT_EQ(reached.greeting_left_max, band.greeting_left_max);
  EXPECT_EQ(reached.greeting_top_max, band.greeting_top_max);
  EXPECT_EQ(reached.phrase_left_max, band.phrase_left_max);
  EXPECT_EQ(reached.phrase_top_max, band.phrase_top_max);
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, RelocationBands,
                         testing::Values(Band{1024, 768, 423, 737, 123, 437},
                                         Band{1920, 1080, 1319, 1049, 1019, 749},
                                         Band{900, 331, 299, 300, 0, 0},
                                         Band{600, 30, 0, 0, 0, 0},
                                         Band{320, 200, 0, 169, 0, 0},
                                         Band{10, 10, 0, 0, 0, 0}));

TEST(Timer2Timer, ShowsEveryPhraseOverManyChanges) {
  FakeScene scene(1024, 768);
  scene.form.FormCreate();
  std::set<std::string> shown;
  for (std::uint32_t counter = 0; counter < 3000; ++counter) {
    scene.clock.counter = counter * 2654435761u;
    scene.form.Timer2Timer();
    shown.insert(scene.Label(2).caption);
  }
  // Comparing whole sets catches a phrase that never appears as well as a caption that is not in
  // the table.
  EXPECT_EQ(shown, std::set<std::string>(kPhrases.begin(), kPhrases.end()));
}

// Nothing avoids a repeat: the same counter gives the same phrase, and an equal caption is no change.
TEST(Timer2Timer, RepeatsFreelyAndLeavesAnEqualCaptionAlone) {
  FakeScene scene(1024, 768);
  scene.form.FormCreate();
  scene.form.Timer2Timer();
  // This has to be a copy, since a reference would follow the second change and compare the item
  // with itself.
  const FakeItem before = scene.Label(2);
  scene.journal.clear();
  scene.form.Timer2Timer();
  EXPECT_EQ(scene.Label(2).caption, before.caption);
  EXPECT_EQ(scene.Label(2).left, before.left);
  EXPECT_EQ(scene.journal, (Journal{"Reseed", "Reseed", Entry("Label2.Left", before.left), Entry("Label2.Top", before.top)}));
}

}  // namespace
