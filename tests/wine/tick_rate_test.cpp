// The fast tick under Wine, counted from outside: along the top edge the crawler moves one pixel
// per tick, so its speed is the tick rate. Wine is not Windows; this shows what Wine delivers. The
// rules' steps are device pixels, so the pace is the same on a denser screen.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "items_on_screen.h"
#include "wine_session.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"

using namespace std::chrono_literals;
using std::chrono::steady_clock;

namespace {

// The top edge is long enough for the crawler to stay on it while it is timed.
constexpr ScreenSize kScreen{1920, 1080};
constexpr auto kTimed = 5s;
// About a hundred ticks a second, loosely: a busy machine may delay a few, while a timer rounded
// up to Windows' 15.6 ms clock tick would give 64.
constexpr double kFewestPerSecond = 80, kMostPerSecond = 120;

struct Sighting {
  int left;
  steady_clock::time_point at;  // halfway through the screenshot
};

// Only the top rows: a small screenshot is quick, so the time it was taken is known closely. They
// hold the crawler's ink at any density.
std::optional<Sighting> SightCrawler(GreetingSession& session) {
  const auto before = steady_clock::now();
  const x11_harness::Image strip = x11_harness::TakeScreenshot(session.x(), {0, 0, kScreen.width, 40});
  const auto after = steady_clock::now();
  const auto crawler = Crawler(strip);
  if (!crawler) return std::nullopt;
  return Sighting{crawler->left, before + (after - before) / 2};
}

class WineTickRate : public testing::TestWithParam<int> {};

TEST_P(WineTickRate, CrawlerRunsAboutAHundredPixelsASecond) {
  WineSession session(kScreen, UnderWine(WINDOWS_GREETING, GetParam()));
  std::optional<Sighting> first, last;
  x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(*session)).has_value(); });
  ASSERT_TRUE(first) << "the crawler never showed on the top edge";
  std::this_thread::sleep_for(kTimed);
  last = SightCrawler(*session);
  ASSERT_TRUE(last) << "the crawler left the top edge";
  const double seconds = std::chrono::duration<double>(last->at - first->at).count();
  const double per_second = (last->left - first->left) / seconds;
  std::cout << "At " << GetParam() << " dpi the crawler ran " << last->left - first->left << " pixels in " << seconds
            << " s: " << per_second << " fast ticks per second\n";
  EXPECT_GE(per_second, kFewestPerSecond);
  EXPECT_LE(per_second, kMostPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Densities, WineTickRate, testing::Values(kWindowsDpi, 2 * kWindowsDpi),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
