/*
 * Checks how the scene places its greeting and changes its phrase. Each test sets or keeps the
 * fake clock's counter, calls the scene directly and compares the fake's journal or items with
 * what it expects. Exact places come from a Replay started at the same counter, so the order of
 * draws matters as much as their ranges; the sweeps over many counters check bounds and coverage
 * instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "fake_scene.h"

namespace {

std::string Entry(const char* what, int value) { return std::string(what) + "=" + std::to_string(value); }

TEST(JumpGreeting, ReseedsThenDrawsLeftThenTopFromTheWindowsSize) {
  FakeScene fake(1024, 768);
  fake.scene.JumpGreeting();
  // Left and top come from one sequence, so the replay must draw them in the scene's order.
  Replay replay(fake.clock.counter);
  const int left = replay.Draw(1024 - 600);
  const int top = replay.Draw(768 - 30);
  EXPECT_EQ(fake.journal, (Journal{"Reseed", Entry("greeting.Left", left), Entry("greeting.Top", top)}));
}

TEST(ShowNextPhrase, ChangesTheCaptionBeforeItMovesAndReseedsBeforeEach) {
  FakeScene fake(1024, 768);
  fake.scene.StartUp();
  fake.journal.clear();
  fake.clock.counter = 77;
  fake.scene.ShowNextPhrase();
  Replay replay(77);
  const std::string phrase(kPhrases[static_cast<std::size_t>(replay.Draw(30))]);
  // The counter is still 77, so the second reseed starts the sequence again: left repeats the draw
  // that chose the phrase, over another range.
  replay.Reseed();
  const int left = replay.Draw(1024 - 900);
  const int top = replay.Draw(768 - 330);
  EXPECT_EQ(fake.journal, (Journal{"Reseed", "phrase.Caption=" + phrase, "Reseed", Entry("phrase.Left", left),
                                    Entry("phrase.Top", top)}));
}

// A window size and the greatest places expected in it, each one less than its room: 1024 - 600 =
// 424 gives a greeting_left_max of 423.
struct Band {
  int width, height;
  int greeting_left_max, greeting_top_max;
  int phrase_left_max, phrase_top_max;
};

class JumpBands : public testing::TestWithParam<Band> {};

// Over many reseeds every place lies in its band and the band's far corner is reached. Where a
// room exceeds the window the range is negative and the item stays at 0, unclamped.
TEST_P(JumpBands, KeepTheGreetingAndThePhraseWithinTheirRoom) {
  const Band& band = GetParam();
  FakeScene fake(band.width, band.height);
  fake.scene.StartUp();
  Band reached{band.width, band.height, 0, 0, 0, 0};
  for (std::uint32_t counter = 0; counter < 20'000; ++counter) {
    // The product wraps modulo 2^32, and since the multiplier is odd, no two rounds get the same
    // counter.
    fake.clock.counter = counter * 2654435761u;
    fake.scene.JumpGreeting();
    fake.scene.ShowNextPhrase();
    ASSERT_GE(fake.greeting().left, 0);
    ASSERT_GE(fake.greeting().top, 0);
    ASSERT_GE(fake.phrase().left, 0);
    ASSERT_GE(fake.phrase().top, 0);
    reached.greeting_left_max = std::max(reached.greeting_left_max, fake.greeting().left);
    reached.greeting_top_max = std::max(reached.greeting_top_max, fake.greeting().top);
    reached.phrase_left_max = std::max(reached.phrase_left_max, fake.phrase().left);
    reached.phrase_top_max = std::max(reached.phrase_top_max, fake.phrase().top);
  }
  // Equality checks both sides: a greater value would lie outside the band, a smaller one would
  // mean its edge was never drawn.
  EXPECT_EQ(reached.greeting_left_max, band.greeting_left_max);
  EXPECT_EQ(reached.greeting_top_max, band.greeting_top_max);
  EXPECT_EQ(reached.phrase_left_max, band.phrase_left_max);
  EXPECT_EQ(reached.phrase_top_max, band.phrase_top_max);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, JumpBands,
                         testing::Values(Band{1024, 768, 423, 737, 123, 437},
                                         Band{1920, 1080, 1319, 1049, 1019, 749},
                                         Band{900, 331, 299, 300, 0, 0},
                                         Band{600, 30, 0, 0, 0, 0},
                                         Band{320, 200, 0, 169, 0, 0},
                                         Band{10, 10, 0, 0, 0, 0}));

TEST(ShowNextPhrase, ShowsEveryPhraseOverManyChanges) {
  FakeScene fake(1024, 768);
  fake.scene.StartUp();
  std::set<std::string> shown;
  for (std::uint32_t counter = 0; counter < 3000; ++counter) {
    fake.clock.counter = counter * 2654435761u;
    fake.scene.ShowNextPhrase();
    shown.insert(fake.phrase().caption);
  }
  // The set drops repeats, so this fails on a phrase never shown and on a caption that is not in
  // the table.
  EXPECT_EQ(shown, std::set<std::string>(kPhrases.begin(), kPhrases.end()));
}

// Nothing avoids a repeat: the same counter gives the same phrase, and an equal caption is no change.
TEST(ShowNextPhrase, RepeatsFreelyAndLeavesAnEqualCaptionAlone) {
  FakeScene fake(1024, 768);
  fake.scene.StartUp();
  fake.scene.ShowNextPhrase();
  const FakeItem before = fake.phrase();
  fake.journal.clear();
  fake.scene.ShowNextPhrase();
  EXPECT_EQ(fake.phrase().caption, before.caption);
  EXPECT_EQ(fake.phrase().left, before.left);
  // Left and top are journaled even when unchanged; only the equal caption leaves no entry.
  EXPECT_EQ(fake.journal, (Journal{"Reseed", "Reseed", Entry("phrase.Left", before.left), Entry("phrase.Top", before.top)}));
}

}  // namespace
