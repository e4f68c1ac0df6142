#include <gtest/gtest.h>

#include <algorithm>

#include "fake_scene.h"

namespace {

TEST(StartUp, RunsItsStepsInOrder) {
  FakeScene fake;
  fake.scene.StartUp();
  // The pinned counter's first two draws are 198 of 1000 and 507 of 700.
  const Journal expected{"clock.Caption=13:05:07", "KeepAboveOthers", "FillScreen",  "Reseed",
                         "greeting.Left=198",      "greeting.Top=507", "HidePointer"};
  EXPECT_EQ(fake.journal, expected);
  EXPECT_TRUE(fake.window.kept_above);
  EXPECT_TRUE(fake.window.fills_screen);
  EXPECT_TRUE(fake.window.pointer_hidden);
}

// The window does not fill the screen yet, so even a small window does not limit the first place.
TEST(StartUp, PlacesTheGreetingFromFixedRangesWhateverTheWindowsSize) {
  for (const auto& [width, height] : {std::pair{1196, 567}, {320, 200}, {7680, 4320}}) {
    FakeScene fake(width, height);
    fake.scene.StartUp();
    EXPECT_EQ(fake.greeting().left, 198) << width << "x" << height;
    EXPECT_EQ(fake.greeting().top, 507) << width << "x" << height;
  }
}

TEST(StartUp, GreetingStartsWithinTheFixedRanges) {
  for (std::uint32_t counter = 0; counter < 3000; counter += 7) {
    FakeScene fake;
    fake.clock.counter = counter * 2654435761u;
    fake.scene.StartUp();
    ASSERT_GE(fake.greeting().left, 0);
    ASSERT_LT(fake.greeting().left, 1000);
    ASSERT_GE(fake.greeting().top, 0);
    ASSERT_LT(fake.greeting().top, 700);
  }
}

TEST(StartUp, LeavesEveryOtherItemWhereTheLayoutPutsIt) {
  FakeScene fake;
  fake.scene.StartUp();
  for (std::size_t i = kPhrase; i < kItemCount; ++i) {
    const ItemLayout& layout = kItems[i];
    const FakeItem& item = fake.items[i];
    EXPECT_EQ(item.left, layout.left) << item.name;
    EXPECT_EQ(item.top, layout.top) << item.name;
    if (i != kClock) {
      EXPECT_EQ(item.caption, layout.caption) << item.name;
    }
  }
  EXPECT_EQ(fake.phrase().caption, " ");
}

// A phrase change needs a filled table: right after start-up, the first one shows a listed phrase.
TEST(StartUp, FillsThePhraseTable) {
  FakeScene fake;
  fake.scene.StartUp();
  fake.scene.ShowNextPhrase();
  EXPECT_NE(std::find(kPhrases.begin(), kPhrases.end(), fake.phrase().caption), kPhrases.end());
}

TEST(BackgroundClick, EndsTheProgramWithStatusZero) {
  FakeScene fake;
  fake.scene.StartUp();
  fake.scene.BackgroundClick();
  EXPECT_EQ(fake.window.exit_status, 0);
}

TEST(Layout, GreetingAndPhraseNameTheSiteDomain) {
  EXPECT_EQ(kItems[kGreeting].caption, std::string("С Новым Годом на ") + SITE_DOMAIN + "!");
  EXPECT_EQ(kPhrases[8], std::string(SITE_DOMAIN) + ". дважды");
}

// Counted in characters, as a reader sees them, not in UTF-8 bytes.
TEST(Layout, PhraseTableHoldsThirtyTextsFromTwoToSeventyTwoCharacters) {
  const auto characters = [](std::string_view text) {
    return std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
  };
  EXPECT_EQ(kPhrases.size(), 30u);
  EXPECT_EQ(characters(kPhrases[14]), 2);
  EXPECT_EQ(characters(kPhrases[15]), 72);
  for (const std::string_view phrase : kPhrases) {
    EXPECT_GE(characters(phrase), 2) << phrase;
    EXPECT_LE(characters(phrase), 72) << phrase;
  }
}

}  // namespace
