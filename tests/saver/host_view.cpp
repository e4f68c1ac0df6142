#include "host_view.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "x11/client_windows.h"
#include "x11/environment.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"

using x11_harness::Image;
using x11_harness::Rect;
using x11_harness::XWindow;

namespace {

// Rows that hold the crawler's ink while it runs along the top edge.
constexpr int kTopRows = 40;
// Taller than one line of the greeting's text at full size.
constexpr int kGreetingLine = 48;

// How many rows lie from the first to the last pixel of `colour` in the column at `x`; 0 for none.
int RowSpan(const Image& shot, int x, x11_harness::Rgb colour) {
  int first = -1, last = -1;
  for (int y = 0; y < shot.height(); ++y)
    if (shot.At(x, y) == colour) {
      if (first < 0) first = y;
      last = y;
    }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

x11_harness::ChildProcess StartHostedGreeting(const std::string& display_name,
                                              const std::vector<std::string>& arguments,
                                              const std::optional<std::string>& saver_window,
                                              const x11_harness::SignalsAtStart& at_start) {
  x11_harness::Environment environment;
  environment.Set("DISPLAY", display_name).Set("QT_QPA_PLATFORM", "xcb").Unset("XSCREENSAVER_WINDOW");
  if (saver_window) environment.Set("XSCREENSAVER_WINDOW", *saver_window);
  std::vector<std::string> command{GREETING_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return x11_harness::ChildProcess(command, environment.Entries(), -1, at_start);
}

std::string Hex(x11_harness::XWindow window) {
  std::ostringstream text;
  text << "0x" << std::hex << window;
  return text.str();
}

std::string Decimal(x11_harness::XWindow window) { return std::to_string(window); }

std::optional<Rect> AreaOf(x11_harness::XConnection& connection, x11_harness::XWindow window) {
  const auto geometry = GeometryOf(connection, window);
  if (!geometry) return std::nullopt;
  return Rect{geometry->x, geometry->y, geometry->width, geometry->height};
}

std::optional<Image> WaitForView(x11_harness::XConnection& connection, const Rect& area,
                                 std::chrono::milliseconds timeout, const std::function<bool(const Image&)>& wanted) {
  std::optional<Image> shot;
  if (x11_harness::PollUntil(timeout, [&] { return wanted(*(shot = TakeScreenshot(connection, area))); })) return shot;
  return std::nullopt;
}

void ExpectSceneRunsIn(x11_harness::XConnection& connection, const Rect& area, x11_harness::Rgb host_colour) {
  const auto drawn = WaitForView(connection, area, kDrawTimeout, GreetingAllOver);
  ASSERT_TRUE(drawn) << "the scene never showed in " << area;
  // Items may cross an edge, the greeting may lie along one in a small window, but the sky fills
  // the window from the first frame the scene shows in: the host's colour, which no item has, is
  // left on no edge.
  const int width = drawn->width(), height = drawn->height();
  for (const auto& [edge, line] : {std::pair{"top", Rect{0, 0, width, 1}}, {"bottom", Rect{0, height - 1, width, 1}},
                                   {"left", Rect{0, 0, 1, height}}})
    EXPECT_EQ(CountPixels(*drawn, line, x11_harness::Near(host_colour, 0)), 0)
        << "pixels of the host's colour on the " << edge << " edge of the first frame of the scene in " << area;
  // Only the greeting may reach the right edge there: its first place is drawn from 0 … 999 whatever
  // the window's width, and its ink is as black as a daemon's window. It crosses that edge in one
  // line of text, where a sky short of the edge would leave the host's colour all along it.
  EXPECT_LE(RowSpan(*drawn, width - 1, host_colour), kGreetingLine)
      << "the host's colour along the right edge of the first frame of the scene in " << area;
  // It starts in the top-left corner and runs right along the top edge for several seconds.
  const Rect top_rows{area.left, area.top, area.width, kTopRows};
  std::optional<CrawlerSighting> first, second;
  const auto look = [&] { return TakeScreenshot(connection, top_rows); };
  x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(look)).has_value(); });
  ASSERT_TRUE(first) << "the crawler is not on the top edge of " << area;
  std::this_thread::sleep_for(kCrawlerPaceInterval);
  second = SightCrawler(look);
  ASSERT_TRUE(second) << "the crawler left the top edge of " << area;
  const double pace = CrawlerPace(*first, *second);
  EXPECT_GE(pace, kFewestCrawlerPixelsASecond) << "pixels a second, from " << first->box << " to " << second->box;
  EXPECT_LE(pace, kMostCrawlerPixelsASecond) << "pixels a second, from " << first->box << " to " << second->box;
  // The greeting may start beyond a small window's edges, until its first jump.
  EXPECT_TRUE(WaitForView(connection, area, kDrawTimeout, [](const Image& shot) {
    return BoundingBox(shot, shot.bounds(), IsGreetingInk).has_value();
  })) << "the greeting never showed in " << area;
}

void ExpectShowsOnlyInside(x11_harness::XConnection& connection, pid_t pid, x11_harness::XWindow host) {
  const auto windows = x11_harness::WindowsOfProcess(connection, pid);
  EXPECT_FALSE(windows.empty()) << "the greeting has no window on the server";
  std::string outside;
  for (const x11_harness::XWindow window : windows)
    if (Viewable(connection, window) && !IsInside(connection, window, host)) outside += " " + Hex(window);
  EXPECT_EQ(outside, "") << "these windows of the greeting show outside the host's";
}
