// The fast tick under Wine, counted from outside: along the top edge the crawler moves one pixel
// per tick, so its speed is the tick rate. Wine is not Windows; this shows what Wine delivers. The
// rules' steps are device pixels, so the pace is the same on a denser screen.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "sightings.h"
#include "wine_session.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace {

// The top edge is long enough for the crawler to stay on it while it is timed.
constexpr ScreenSize kScreen{1920, 1080};
constexpr auto kTimed = 5s;

// Only the top rows: a small screenshot is quick, so the time it was taken is known closely. They
// hold the crawler's ink at any density.
constexpr x11_harness::Rect kTopRows{0, 0, kScreen.width, 40};

class WineTickRate : public testing::TestWithParam<int> {};

TEST_P(WineTickRate, CrawlerRunsAboutAHundredPixelsASecond) {
  WineSession session(kScreen, UnderWine(WINDOWS_GREETING, GetParam()));
  std::optional<CrawlerSighting> first, last;
  x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(*session, kTopRows)).has_value(); });
  ASSERT_TRUE(first) << "the crawler never showed on the top edge";
  std::this_thread::sleep_for(kTimed);
  last = SightCrawler(*session, kTopRows);
  ASSERT_TRUE(last) << "the crawler left the top edge";
  const double seconds = std::chrono::duration<double>(last->at - first->at).count();
  const double per_second = CrawlerPace(*first, *last);
  std::cout << "At " << GetParam() << " dpi the crawler ran " << last->box.left - first->box.left << " pixels in " << seconds
            << " s: " << per_second << " fast ticks per second\n";
  EXPECT_GE(per_second, kFewestCrawlerPixelsASecond);
  EXPECT_LE(per_second, kMostCrawlerPixelsASecond);
}

INSTANTIATE_TEST_SUITE_P(Densities, WineTickRate, testing::Values(kWindowsDpi, 2 * kWindowsDpi),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
