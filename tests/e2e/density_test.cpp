// The layout follows the desktop's pixel density (Xft.dpi): on a desktop of 192 dots per inch every
// text is twice as tall as at 96, while the animation's steps stay device pixels: the crawler still
// goes about a hundred device pixels a second, and the window covers the screen pixel for pixel.
#include <gtest/gtest.h>

#include <iostream>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// Where the clock and the crawler's first steps show, at either density.
constexpr Rect kTopLeft{0, 0, 700, 150};
constexpr Rect kTopRows{0, 0, kScreen.width, 60};

struct Look {
  Rect clock, crawler;  // round their ink
  double crawler_pace;  // pixels a second along the top edge
};

// The greeting on a desktop of `dpi` dots per inch, as it first shows.
Look LookOnDesktopOf(int dpi) {
  SessionSetup setup;
  setup.desktop_dpi = dpi;
  GreetingSession session(kScreen, setup);
  EXPECT_TRUE(session.WaitUntilWindowCoversScreen(kCoverTimeout))
      << "at " << dpi << " dpi the window is " << testing::PrintToString(GeometryOf(session.x(), session.window()));
  std::optional<Rect> clock;
  // Until the crawler has gone past, it covers the clock's first digits, but not their height.
  session.WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return (clock = BoundingBox(shot, kTopLeft, IsClockInk)).has_value();
  });
  std::optional<CrawlerSighting> first, second;
  x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(session, kTopRows)).has_value(); });
  std::this_thread::sleep_for(kCrawlerPaceInterval);
  second = SightCrawler(session, kTopRows);
  if (!clock || !first || !second) {
    ADD_FAILURE() << "at " << dpi << " dpi the clock or the crawler did not show";
    return {};
  }
  return {*clock, first->box, CrawlerPace(*first, *second)};
}

TEST(DesktopDensity, TextsGrowWithTheDesktopsDpiWhileTheCrawlerKeepsItsPace) {
  const Look plain = LookOnDesktopOf(96);
  const Look dense = LookOnDesktopOf(192);
  EXPECT_NEAR(dense.clock.height, 2 * plain.clock.height, 2)
      << "the clock's ink is " << plain.clock << " at 96 dpi and " << dense.clock << " at 192";
  EXPECT_NEAR(dense.crawler.height, 2 * plain.crawler.height, 2)
      << "the crawler's ink is " << plain.crawler << " at 96 dpi and " << dense.crawler << " at 192";
  EXPECT_NEAR(dense.crawler.width, 2 * plain.crawler.width, 2)
      << "the crawler's ink is " << plain.crawler << " at 96 dpi and " << dense.crawler << " at 192";
  // A crawler whose steps grew with the density would go twice as fast.
  for (const auto& [dpi, look] : {std::pair{96, plain}, {192, dense}}) {
    std::cout << "The crawler ran " << look.crawler_pace << " pixels a second at " << dpi << " dpi\n";
    EXPECT_GE(look.crawler_pace, kFewestCrawlerPixelsASecond) << "pixels a second at " << dpi << " dpi";
    EXPECT_LE(look.crawler_pace, kMostCrawlerPixelsASecond) << "pixels a second at " << dpi << " dpi";
  }
}

}  // namespace
