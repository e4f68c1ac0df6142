// The scene's scale: exactly today's layout wherever the window covers its screen, and the whole
// scene in miniature in a preview, every item inside it for as long as it runs.
#include "scene/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "fakes.h"
#include "scene/scene.h"

namespace {

struct Screen {
  int dpi;
  Extent size;
};

std::string Name(Extent extent) { return std::to_string(extent.width) + "x" + std::to_string(extent.height); }

void ExpectSameLayout(const ItemLayout& shown, const ItemLayout& expected) {
  EXPECT_EQ(shown.left, expected.left) << expected.name;
  EXPECT_EQ(shown.top, expected.top) << expected.name;
  EXPECT_EQ(shown.font.height, expected.font.height) << expected.name;
  EXPECT_EQ(shown.font.name, expected.font.name) << expected.name;
  EXPECT_EQ(shown.font.bold, expected.font.bold) << expected.name;
  EXPECT_EQ(shown.caption, expected.caption) << expected.name;
}

void ExpectSameRoom(Room room, Room expected) {
  EXPECT_EQ(room.right, expected.right);
  EXPECT_EQ(room.bottom, expected.bottom);
}

class FullSize : public testing::TestWithParam<Screen> {};

// xscreensaver gives each monitor a window of the monitor's size: no preview. A host's window
// larger than its monitor is none either.
TEST_P(FullSize, AWindowThatCoversItsScreenShowsTodaysLayout) {
  const auto [dpi, screen] = GetParam();
  for (const Extent window : {screen, Extent{screen.width + 1, screen.height}, Extent{screen.width, screen.height + 40}}) {
    SCOPED_TRACE(Name(window));
    const SceneScale scale = SceneScale::InWindow(dpi, window, screen);
    for (std::size_t i = 0; i < kItemCount; ++i) ExpectSameLayout(scale.item(i), ScaledFor(kItems[i], dpi));
    ExpectSameRoom(scale.jumps().greeting, {600, 30});
    ExpectSameRoom(scale.jumps().phrase, {900, 330});
    EXPECT_EQ(scale.jumps().first_place.width, 1000);
    EXPECT_EQ(scale.jumps().first_place.height, 700);
  }
  const SceneScale own = SceneScale::FullSize(dpi);
  for (std::size_t i = 0; i < kItemCount; ++i) ExpectSameLayout(own.item(i), ScaledFor(kItems[i], dpi));
}

INSTANTIATE_TEST_SUITE_P(Screens, FullSize,
                         testing::Values(Screen{96, {1024, 768}}, Screen{96, {1920, 1080}}, Screen{96, {3840, 2160}},
                                         Screen{192, {1024, 768}}, Screen{192, {1920, 1080}},
                                         Screen{192, {3840, 2160}}),
                         [](const auto& info) { return Name(info.param.size) + "At" + std::to_string(info.param.dpi); });

// A box as large as a text in these faces can be: each character at most 0.6 of the font's
// height wide, room for the last glyph's overhang, and a line 1.25 heights tall. Liberation Sans,
// measured, stays under that: 0.51 for the greeting, 0.56 for the widest snow word.
struct Box {
  int left, top, right, bottom;
};

int Characters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

Box BoxOf(const FakeItem& item, int font_height) {
  const int width = static_cast<int>(std::ceil(font_height * (0.6 * Characters(item.caption) + 0.3)));
  const int height = static_cast<int>(std::ceil(font_height * 1.25));
  return {item.left, item.top, item.left + width, item.top + height};
}

// A scene of fakes standing where the scale puts them, in a window of the preview's size.
struct MiniatureScene {
  MiniatureScene(const SceneScale& scale, Extent size)
      : window(size.width, size.height), items(MakeItems(scale)), scene(window, Pointers(), clock, random, scale.jumps()) {
    for (std::size_t i = 0; i < kItemCount; ++i) font_heights[i] = scale.item(i).font.height;
  }

  Box BoxOf(std::size_t index) const { return ::BoxOf(items[index], font_heights[index]); }

  FakeWindow window;
  std::array<FakeItem, kItemCount> items;
  std::array<int, kItemCount> font_heights{};
  FakeClock clock;
  RandomSource random{clock};
  Scene scene;

 private:
  static std::array<FakeItem, kItemCount> MakeItems(const SceneScale& scale) {
    std::array<FakeItem, kItemCount> made;
    for (std::size_t i = 0; i < kItemCount; ++i) {
      const ItemLayout& shown = scale.item(i);
      made[i] = FakeItem(std::string(shown.name), shown.left, shown.top, std::string(shown.caption));
    }
    return made;
  }
  Scene::Items Pointers() {
    Scene::Items pointers{};
    for (std::size_t i = 0; i < kItemCount; ++i) pointers[i] = &items[i];
    return pointers;
  }
};

struct PreviewCase {
  const char* name;
  Screen screen;
  Extent window;
  int least_greeting_font;  // what the greeting keeps where the window allows: 12 px at 96 dpi
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

class Preview : public testing::TestWithParam<PreviewCase> {};

// Every item's box lies in the window: the whole of it, but for a snow word coming back in from
// above the top edge, as on any screen, which must still lie between the side edges and above the
// bottom one.
void ExpectInside(const MiniatureScene& miniature, long tick) {
  const int width = miniature.window.width, height = miniature.window.height;
  for (std::size_t i = 0; i < kItemCount; ++i) {
    const Box box = miniature.BoxOf(i);
    const bool coming_in = i >= kFirstSnowWord && i < kCrawler;
    ASSERT_TRUE(box.left >= 0 && box.right <= width && (box.top >= 0 || coming_in) && box.bottom <= height)
        << miniature.items[i].name << " at " << box.left << ", " << box.top << " to " << box.right << ", "
        << box.bottom << " (caption \"" << miniature.items[i].caption << "\") at tick " << tick;
  }
}

TEST_P(Preview, EveryItemStaysInsideAndTheGreetingAndPhraseJumpWithinIt) {
  const PreviewCase& c = GetParam();
  const SceneScale scale = SceneScale::InWindow(c.screen.dpi, c.window, c.screen.size);
  MiniatureScene miniature(scale, c.window);
  miniature.scene.StartUp();
  ASSERT_NO_FATAL_FAILURE(ExpectInside(miniature, 0));
  std::set<int> greeting_lefts, greeting_tops, phrase_lefts, phrase_tops;
  int crawler_right = 0, crawler_bottom = 0;
  for (long tick = 1; tick <= 18000; ++tick) {
    miniature.clock.counter = static_cast<std::uint32_t>(tick) * 2654435761u;
    if (tick % 300 == 0) {
      miniature.scene.JumpGreeting();
      greeting_lefts.insert(miniature.items[kGreeting].left);
      greeting_tops.insert(miniature.items[kGreeting].top);
    }
    if (tick % 600 == 0) {
      miniature.scene.ShowNextPhrase();
      phrase_lefts.insert(miniature.items[kPhrase].left);
      phrase_tops.insert(miniature.items[kPhrase].top);
    }
    miniature.scene.FastTick();
    ASSERT_NO_FATAL_FAILURE(ExpectInside(miniature, tick));
    crawler_right = std::max(crawler_right, miniature.items[kCrawler].left);
    crawler_bottom = std::max(crawler_bottom, miniature.items[kCrawler].top);
  }
  for (const auto* places : {&greeting_lefts, &greeting_tops, &phrase_lefts, &phrase_tops})
    EXPECT_GT(places->size(), 2u) << "a text that does not jump within the window";
  // The crawler's rim is the window's, its inset still 15 device pixels.
  EXPECT_EQ(crawler_right, c.window.width - 15);
  EXPECT_EQ(crawler_bottom, c.window.height - 15);
  EXPECT_GE(scale.item(kGreeting).font.height, c.least_greeting_font);
}

// Every text is smaller than at full size, and the places keep their order: the scene in miniature.
TEST_P(Preview, ShrinksTheWholeScene) {
  const PreviewCase& c = GetParam();
  const SceneScale scale = SceneScale::InWindow(c.screen.dpi, c.window, c.screen.size);
  for (std::size_t i = 0; i < kItemCount; ++i) {
    const ItemLayout full_size = ScaledFor(kItems[i], c.screen.dpi);
    EXPECT_LT(scale.item(i).font.height, full_size.font.height) << full_size.name;
    EXPECT_LE(scale.item(i).left, full_size.left) << full_size.name;
    EXPECT_LE(scale.item(i).top, full_size.top) << full_size.name;
  }
  for (const auto& [left_of, right_of] : {std::pair{kFirstSnowWord + 3, kFirstSnowWord + 1}, {kPhrase, kFirstSnowWord + 2}})
    EXPECT_LT(scale.item(left_of).left, scale.item(right_of).left);
}

INSTANTIATE_TEST_SUITE_P(
    Previews, Preview,
    testing::Values(PreviewCase{"Mate480x300On1920x1080", {96, {1920, 1080}}, {480, 300}, 12},
                    PreviewCase{"Mate480x300On1024x768", {96, {1024, 768}}, {480, 300}, 12},
                    PreviewCase{"Mate480x300On3840x2160At192", {192, {3840, 2160}}, {480, 300}, 12},
                    PreviewCase{"Xfce454x296On1920x1080", {96, {1920, 1080}}, {454, 296}, 11},
                    PreviewCase{"Xscreensaver725x407On1024x768", {96, {1024, 768}}, {725, 407}, 15},
                    PreviewCase{"Small300x200On1920x1080", {96, {1920, 1080}}, {300, 200}, 7},
                    PreviewCase{"Windows152x112On1024x768", {96, {1024, 768}}, {152, 112}, 4},
                    PreviewCase{"Windows152x112On1920x1080", {96, {1920, 1080}}, {152, 112}, 4},
                    PreviewCase{"Windows152x112On3840x2160At192", {192, {3840, 2160}}, {152, 112}, 4},
                    PreviewCase{"Windows152x112On3840x2160", {96, {3840, 2160}}, {152, 112}, 4}),
    testing::PrintToStringParamName());

}  // namespace
