// What a person sees the moment the greeting for Windows appears under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "items_on_screen.h"
#include "sightings.h"
#include "wine_session.h"
#include "x11/cursor.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using x11_harness::BoundingBox;
using x11_harness::CountPixels;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr ScreenSize kScreen{1024, 768};

// The ink of `glyph`, row by row: two glyphs of one letter in one font have the same.
std::string ShapeOf(const Image& shot, const Rect& glyph) {
  std::string shape = std::to_string(glyph.width) + ":";
  for (int y = glyph.top; y < glyph.bottom(); ++y)
    for (int x = glyph.left; x < glyph.right(); ++x) shape += IsGreetingInk(shot.At(x, y)) ? '#' : '.';
  return shape;
}

bool EverythingDrawn(const Image& shot) {
  return ClockDrawn(shot) && Crawler(shot) && CountPixels(shot, shot.bounds(), IsGreetingInk) > 0 &&
         SnowWords(shot).size() >= 3;
}

TEST(WineStartUp, CoversTheScreenInSkyBlueWithoutAFrame) {
  WineSession session(kScreen);
  const x11_harness::WindowGeometry screen{0, 0, kScreen.width, kScreen.height, 0};
  EXPECT_TRUE(session->WaitUntilWindowCoversScreen(kCoverTimeout))
      << "the window is " << testing::PrintToString(GeometryOf(session->x(), session->window()));
  const auto top_level = TopLevelOf(session->x(), session->window());
  ASSERT_TRUE(top_level);
  EXPECT_EQ(GeometryOf(session->x(), *top_level), screen) << "a frame shows around the window";
  const auto shot = session->WaitForScreenshot(kDrawTimeout, EverythingDrawn);
  ASSERT_TRUE(shot) << "the clock, the greeting, the snow and the crawler were never all drawn";
  ExpectSkyBlueEdgeToEdge(*shot);
}

TEST(WineStartUp, HidesThePointer) {
  WineSession session(kScreen);
  EXPECT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return x11_harness::IsPointerBlank(session->x()); }));
}

// Letters that show as letters, not as empty boxes or as the bytes of another encoding: the
// greeting's ink comes apart in about one piece per character, and the fourteen pieces of its first
// thirteen letters, "СНовымГодомна" ("ы" is two), take ten different shapes, as "о" comes thrice and
// "м" twice. Empty boxes would all look alike.
TEST(WineStartUp, ShowsTheGreetingInReadableLetters) {
  // Wide enough for the greeting's first place: on a smaller screen it may run past the right edge.
  WineSession session({1920, 1080});
  const auto greeting = WaitForWholeGreeting(*session, kDrawTimeout);
  ASSERT_TRUE(greeting) << "the greeting was never seen whole";
  std::vector<Rect> glyphs = PixelGroups(greeting->shot, greeting->box, IsGreetingInk, 1);
  std::sort(glyphs.begin(), glyphs.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
  constexpr std::size_t kCharacters = 25;  // "С Новым Годом на example.org!" without the blanks
  EXPECT_GE(glyphs.size(), kCharacters);
  EXPECT_LE(glyphs.size(), kCharacters + 10);
  std::set<std::string> shapes;
  constexpr std::size_t kCyrillicPieces = 14;
  for (std::size_t i = 0; i < std::min(kCyrillicPieces, glyphs.size()); ++i)
    shapes.insert(ShapeOf(greeting->shot, glyphs[i]));
  EXPECT_GE(shapes.size(), 8u) << "the Cyrillic letters look too much alike";
}

TEST(WineStartUp, ShowsTheClockTheSnowAndTheCrawler) {
  WineSession session(kScreen);
  const auto shot = session->WaitForScreenshot(kDrawTimeout, EverythingDrawn);
  ASSERT_TRUE(shot) << "the clock, the greeting, the snow and the crawler were never all drawn";
  const auto clock = BoundingBox(*shot, shot->bounds(), IsClockInk);
  ASSERT_TRUE(clock);
  EXPECT_TRUE(kLongClockCorner.Contains(*clock)) << "the clock's ink covers " << *clock;
  EXPECT_GE(CountPixels(*shot, kClockCorner, IsClockInk), 200) << "too little of the clock is drawn";
  EXPECT_TRUE(Rect({0, 0, kScreen.width, 20}).Contains(*Crawler(*shot))) << "the crawler is at " << *Crawler(*shot);
}

}  // namespace
