// The greeting on screens far from the size it was made for: smaller than the room its items keep
// beside them, and as large as an 8K monitor. It runs, covers the screen, and loses no item for good.
#include <gtest/gtest.h>

#include <thread>

#include "greeting_session.h"
#include "item_ranges.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

// An 8K screen takes a while to draw the first time.
constexpr auto kFirstFrameTimeout = 20s;
// The greeting has jumped at least once this long after its window showed.
constexpr auto kFirstJumpDone = 3300ms;
constexpr auto kCrawlerStep = 500ms;
constexpr int kCrawlerRows = 20;

// The fastest snow word falls 5 pixels a tick, 100 ticks a second, from at most 200 pixels above the
// screen to 20 above its bottom; it comes back within that time, and is given twice as long.
std::chrono::milliseconds TimeForSnowToComeBack(ScreenSize size) {
  return std::chrono::milliseconds(2 * (size.height + 200) / 5 * 10);
}

std::optional<Rect> CrawlerAlongTheTop(GreetingSession& session) {
  const Image strip = x11_harness::TakeScreenshot(session.x(), {0, 0, session.x().width(), kCrawlerRows});
  return Crawler(strip);
}

class ExtremeScreen : public testing::TestWithParam<ScreenSize> {};

TEST_P(ExtremeScreen, RunsCoversTheScreenAndLosesNoItem) {
  const ScreenSize size = GetParam();
  GreetingSession session(size);
  EXPECT_TRUE(session.WaitUntilWindowCoversScreen(kCoverTimeout))
      << "the window is " << testing::PrintToString(GeometryOf(session.x(), session.window()));
  ASSERT_TRUE(session.WaitForScreenshot(kFirstFrameTimeout, ClockDrawn)) << "the greeting never drew its clock";

  const auto crawler = CrawlerAlongTheTop(session);
  ASSERT_TRUE(crawler) << "the crawler is not on the top edge";
  std::this_thread::sleep_for(kCrawlerStep);
  const auto later = CrawlerAlongTheTop(session);
  ASSERT_TRUE(later) << "the crawler left the top edge";
  EXPECT_GT(later->left, crawler->left) << "the crawler stands still at " << *crawler;

  ExpectSnowEntriesInRange(SnowEntries(session, TimeForSnowToComeBack(size)), size);

  std::this_thread::sleep_until(session.shown_at() + kFirstJumpDone);
  const auto greeting = InkBox(session, IsGreetingInk);
  ASSERT_TRUE(greeting) << "the greeting is not on the screen after its jump";
  ExpectInkInRange(session.Screenshot(), *greeting, kGreetingRange, size);
  EXPECT_TRUE(session.RunsFor(0ms)) << "the greeting ended: " << session.program().StandardError();
}

INSTANTIATE_TEST_SUITE_P(Screens, ExtremeScreen, testing::Values(ScreenSize{320, 200}, ScreenSize{7680, 4320}),
                         testing::PrintToStringParamName());

}  // namespace
