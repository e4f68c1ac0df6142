#include <gtest/gtest.h>

#include "fake_scene.h"

namespace {

TEST(FormCreate, RunsItsStepsInOrder) {
  FakeScene scene;
  scene.form.FormCreate();
  // The pinned counter's first two draws are 198 of 1000 and 507 of 700.
  const Journal expected{"Label3.Caption=13:05:07", "FormStyle", "WindowState",       "Reseed",
                         "Label1.Left=198",         "Label1.Top=507", "HidePointer"};
  EXPECT_EQ(scene.journal, expected);
  EXPECT_EQ(scene.window.style, FormStyle::fsStayOnTop);
  EXPECT_EQ(scene.window.state, WindowState::wsMaximized);
  EXPECT_TRUE(scene.window.pointer_hidden);
}

// The window is not maximized yet, so even a small client area does not limit the first place.
TEST(FormCreate, PlacesTheGreetingFromFixedRangesWhateverTheClientSize) {
  for (const auto& [width, height] : {std::pair{1196, 567}, {320, 200}, {7680, 4320}}) {
    FakeScene scene(width, height);
    scene.form.FormCreate();
    EXPECT_EQ(scene.Label(1).left, 198) << width << "x" << height;
    EXPECT_EQ(scene.Label(1).top, 507) << width << "x" << height;
  }
}

TEST(FormCreate, GreetingStartsWithinTheFixedRanges) {
  for (std::uint32_t counter = 0; counter < 3000; counter += 7) {
    FakeScene scene;
    scene.clock.counter = counter * 2654435761u;
    scene.form.FormCreate();
    ASSERT_GE(scene.Label(1).left, 0);
    ASSERT_LT(scene.Label(1).left, 1000);
    ASSERT_GE(scene.Label(1).top, 0);
    ASSERT_LT(scene.Label(1).top, 700);
  }
}

TEST(FormCreate, LeavesEveryOtherItemWhereTheLayoutPutsIt) {
  FakeScene scene;
  scene.form.FormCreate();
  for (int number = 2; number <= 10; ++number) {
    const ItemLayout& layout = kItems[static_cast<std::size_t>(number - 1)];
    const FakeItem& item = scene.Label(number);
    EXPECT_EQ(item.left, layout.left) << item.name;
    EXPECT_EQ(item.top, layout.top) << item.name;
    if (number != 3) {
      EXPECT_EQ(item.caption, layout.caption) << item.name;
    }
  }
  EXPECT_EQ(scene.Label(2).caption, " ");
}

// A phrase change needs a filled table: right after start-up, the first one shows a listed phrase.
TEST(FormCreate, FillsThePhraseTable) {
  FakeScene scene;
  scene.form.FormCreate();
  scene.form.Timer2Timer();
  EXPECT_NE(std::find(kPhrases.begin(), kPhrases.end(), scene.Label(2).caption), kPhrases.end());
}

TEST(FormClick, EndsTheProgramWithStatusZero) {
  FakeScene scene;
  scene.form.FormCreate();
  scene.form.FormClick();
  EXPECT_EQ(scene.window.exit_status, 0);
}

TEST(Layout, GreetingAndPhraseNameTheSiteDomain) {
  EXPECT_EQ(kItems[0].caption, std::string("С Новым Годом на ") + SITE_DOMAIN + "!");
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
