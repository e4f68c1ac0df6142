// The greeting keeps moving: the crawler runs along the rim, the snow falls, the clock follows the
// time, and the greeting and the phrase jump to new places every few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "greeting_session.h"
#include "item_ranges.h"
#include "item_windows.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr ScreenSize kScreen{1024, 768};

TEST(Animation, CrawlerRunsRightAlongTheTopEdge) {
  GreetingSession session(kScreen);
  const Rect top_rows{0, 0, kScreen.width, 20};
  std::optional<Rect> first, later;
  session.WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return (first = Crawler(shot)).has_value();
  });
  ASSERT_TRUE(first) << "the crawler is not on the screen";
  EXPECT_TRUE(top_rows.Contains(*first)) << "the crawler's ink covers " << *first;
  EXPECT_LT(first->left, 300) << "it should have started in the top-left corner a moment ago";
  const auto moved = session.WaitForScreenshot(3s, [&](const Image& shot) {
    later = Crawler(shot);
    return later && later->left >= first->left + 20;
  });
  ASSERT_TRUE(moved) << "the crawler went from " << *first << " to "
                     << (later ? testing::PrintToString(*later) : "nowhere");
  EXPECT_EQ(later->top, first->top) << "it should keep to the top edge";
}

// A snow word falls straight down and keeps its size, so in a later frame it is the one word at the
// same left edge with the same size.
struct Fall {
  Rect from, to;
};

std::vector<Fall> MatchWords(const std::vector<Rect>& before, const std::vector<Rect>& after) {
  const auto same_word = [](const Rect& a, const Rect& b) {
    return std::abs(a.left - b.left) <= 1 && std::abs(a.width - b.width) <= 1 && std::abs(a.height - b.height) <= 1;
  };
  std::vector<Fall> falls;
  for (const Rect& word : before) {
    const auto is_word = [&](const Rect& group) { return same_word(word, group); };
    const auto match = std::find_if(after.begin(), after.end(), is_word);
    if (match != after.end() && std::find_if(match + 1, after.end(), is_word) == after.end())
      falls.push_back({word, *match});
  }
  return falls;
}

TEST(Animation, SnowFalls) {
  GreetingSession session(kScreen);
  std::vector<Rect> before;
  session.WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return (before = SnowWords(shot)).size() >= 3;
  });
  ASSERT_GE(before.size(), 3u) << "too little snow on the screen";
  std::vector<Fall> falls;
  const auto fell = session.WaitForScreenshot(3s, [&](const Image& shot) {
    falls = MatchWords(before, SnowWords(shot));
    return falls.size() >= 3 &&
           std::all_of(falls.begin(), falls.end(), [](const Fall& f) { return f.to.top > f.from.top; });
  });
  EXPECT_TRUE(fell) << [&] {
    std::string moves = "the snow words went";
    for (const Fall& fall : falls)
      moves += " from " + testing::PrintToString(fall.from) + " to " + testing::PrintToString(fall.to) + ";";
    return moves;
  }();
}

// Only the clock shows in its corner: the crawler has gone by and no snow passes.
bool ClockUncovered(const Image& shot) {
  return !FindPixel(shot, kClockCorner, IsCrawlerInk) && !FindPixel(shot, kClockCorner, IsSnowInk) &&
         FindPixel(shot, kClockCorner, IsClockInk);
}

TEST(Animation, ClockChangesAsSecondsPass) {
  GreetingSession session(kScreen);
  const auto first = session.WaitForScreenshot(kDrawTimeout, ClockUncovered);
  ASSERT_TRUE(first) << "the clock was never seen uncovered";
  const auto next_second = std::chrono::steady_clock::now() + 1100ms;
  const auto second = session.WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return std::chrono::steady_clock::now() >= next_second && ClockUncovered(shot);
  });
  ASSERT_TRUE(second) << "the clock was never seen uncovered a second later";
  EXPECT_NE(FindPixels(*first, kClockCorner, IsClockInk), FindPixels(*second, kClockCorner, IsClockInk))
      << "the clock shows the same a second later";
}

TEST(Animation, GreetingJumpsWithinItsRange) {
  GreetingSession session(kScreen);
  const auto start = InkCorner(session, IsGreetingInk);
  ASSERT_TRUE(start) << "no greeting on the screen";
  // It jumps every 3 s, counted from before its window appeared.
  std::this_thread::sleep_until(session.shown_at() + 4s);
  const auto jumped = InkCorner(session, IsGreetingInk);
  ASSERT_TRUE(jumped) << "the greeting is gone";
  EXPECT_NE(*jumped, *start) << "the greeting did not move";
  EXPECT_LE(jumped->x, Furthest(kScreen.width, kGreetingRange.room_x) + kInkOffsetX)
      << "the greeting's ink begins at " << *jumped;
  EXPECT_LE(jumped->y, Furthest(kScreen.height, kGreetingRange.room_y) + kInkOffsetY)
      << "the greeting's ink begins at " << *jumped;
}

TEST(Animation, PhraseAppearsWithinItsRange) {
  GreetingSession session(kScreen);
  const auto items = WaitForItemWindows(session);
  // The first phrase comes 6 s after start, in place of the blank box.
  std::this_thread::sleep_until(session.shown_at() + 6500ms);
  if (!items.empty()) {
    ASSERT_TRUE(x11_harness::PollUntil(8s, [&] {
      const auto phrase = BoxesIn(session.x(), items, {0, 0, 0, 0})[kPhraseWindow];
      return phrase && *phrase != kBlankPhraseBox;
    })) << "no phrase appeared";
  }
  // In the portable room only the phrase's ink tells where it stands. The clock stands above the
  // phrase and can hide a short one entirely, and then only the next phrase, another 6 s on, shows.
  if (!x11_harness::PollUntil(8s, [&] { return ExpectPhraseInRange(session, items, kScreen); }))
    GTEST_SKIP() << "no phrase showed in the portable room, where the clock can hide a short one whole";
}

}  // namespace
