// The crawler keeps to its rules when the screen changes size under it. Each tick it moves right
// along the top edge, down the right leg 15 pixels in from the right edge, left along the bottom leg
// 15 pixels up from the bottom, or up the left edge, always on the screen as it is then; where none
// of these applies, it stays where it is.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr int kRimInset = 15;
// Long enough to run a leg of a screen up to 320 pixels wide at 100 ticks a second, with time to
// spare on a busy machine.
constexpr auto kLegTimeout = 10s;
// A hundred ticks: a crawler that can move shows it.
constexpr auto kStandStill = 1s;

// Where the crawler's ink begins when its box's Left or Top is `box`.
int InkLeft(int box) { return box + 1; }
int InkTop(int box) { return box + 3; }

using Place = std::function<bool(const Rect&)>;

// Takes screenshots until one shows the crawler's ink at a place `wanted` accepts, or `timeout`
// passes; the crawler's ink as last seen.
std::optional<Rect> WaitForCrawler(GreetingSession& session, std::chrono::milliseconds timeout, const Place& wanted) {
  std::optional<Rect> seen;
  session.WaitForScreenshot(timeout, [&](const Image& shot) {
    if (const auto crawler = Crawler(shot)) seen = crawler;
    return seen && wanted(*seen);
  });
  return seen;
}

std::string LastSeen(const std::optional<Rect>& crawler) {
  return crawler ? "last seen at " + testing::PrintToString(*crawler) : "never seen";
}

void ChangeScreen(GreetingSession& session, ScreenSize size) {
  session.SetScreenSize(size);
  ASSERT_TRUE(session.WaitUntilWindowCoversScreen(kCoverTimeout)) << "the window did not follow the screen";
}

GreetingSession GrowableSession(ScreenSize size) {
  SessionSetup setup;
  setup.largest_screen = kLargestScreen;
  return GreetingSession(size, setup);
}

TEST(CrawlerOnScreenChange, OnTheTopEdgeGoesOnToTheNewRightLeg) {
  GreetingSession session(kLargestScreen);
  const Place set_off = [](const Rect& ink) { return ink.top == InkTop(0) && ink.left > InkLeft(10); };
  const auto start = WaitForCrawler(session, kDrawTimeout, set_off);
  ASSERT_TRUE(start && set_off(*start)) << "the crawler did not set off along the top edge, " << LastSeen(start);
  constexpr ScreenSize kSmall{320, 200};
  ASSERT_LT(start->left, InkLeft(kSmall.width - kRimInset - 100)) << "too far along for the test";
  ASSERT_NO_FATAL_FAILURE(ChangeScreen(session, kSmall));
  const Place new_right_leg = [&](const Rect& ink) {
    return ink.left == InkLeft(kSmall.width - kRimInset) && ink.top > InkTop(20);
  };
  const auto later = WaitForCrawler(session, kLegTimeout, new_right_leg);
  EXPECT_TRUE(later && new_right_leg(*later)) << "the crawler did not come down the new right leg, " << LastSeen(later);
}

TEST(CrawlerOnScreenChange, LeftOffTheNewPathStaysPutForGood) {
  constexpr ScreenSize kSmall{320, 200};
  GreetingSession session = GrowableSession(kSmall);
  const int right_leg = InkLeft(kSmall.width - kRimInset);
  const Place down_the_right_leg = [&](const Rect& ink) { return ink.left == right_leg && ink.top > InkTop(30); };
  const auto before = WaitForCrawler(session, kLegTimeout, down_the_right_leg);
  ASSERT_TRUE(before && down_the_right_leg(*before))
      << "the crawler did not come down the right leg, " << LastSeen(before);
  // On the larger screen that place lies on no edge and no leg.
  ASSERT_NO_FATAL_FAILURE(ChangeScreen(session, {800, 600}));
  const auto stranded = Crawler(session.Screenshot());
  ASSERT_TRUE(stranded) << "the crawler is gone";
  EXPECT_EQ(stranded->left, right_leg) << "the crawler left the old right leg for " << *stranded;
  std::this_thread::sleep_for(kStandStill);
  EXPECT_EQ(Crawler(session.Screenshot()), stranded) << "the crawler moved off " << *stranded;
}

TEST(CrawlerOnScreenChange, OnTheLeftEdgeClimbsBackAndGoesOnAlongTheNewTopEdge) {
  // Small enough for the crawler to reach the left edge within a few seconds.
  constexpr ScreenSize kSmall{160, 120};
  GreetingSession session = GrowableSession(kSmall);
  const Place up_the_left_edge = [](const Rect& ink) {
    return ink.left == InkLeft(0) && ink.top > InkTop(20) && ink.top < InkTop(90);
  };
  const auto before = WaitForCrawler(session, 2 * kLegTimeout, up_the_left_edge);
  ASSERT_TRUE(before && up_the_left_edge(*before)) << "the crawler did not go up the left edge, " << LastSeen(before);
  ASSERT_NO_FATAL_FAILURE(ChangeScreen(session, {800, 600}));
  const Place beyond_the_old_rim = [&](const Rect& ink) {
    return ink.top == InkTop(0) && ink.left > InkLeft(kSmall.width);
  };
  const auto later = WaitForCrawler(session, kLegTimeout, beyond_the_old_rim);
  EXPECT_TRUE(later && beyond_the_old_rim(*later))
      << "the crawler did not go on along the new top edge, " << LastSeen(later);
}

}  // namespace
