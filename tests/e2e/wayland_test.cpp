// On Weston, a Wayland desktop without layers, the greeting looks and moves as on X11. Unless the
// user chose a Qt platform, it takes X11 through Xwayland, where it can stay above other windows and
// the server composites it; with Wayland chosen, or without Xwayland, it runs in its Wayland room,
// full screen. Headless Weston has no input devices, so clicks are left to the other desktops.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "weston_desktop.h"
#include "x11/map_watcher.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr auto kMapTimeout = 20s;
// Long enough for the crawler to show it moves, a step every tick.
constexpr auto kCrawlerStep = 500ms;
// Screenshots taken one after another once the greeting shows, a second or two of them.
constexpr int kLooksAfterShowing = 10;

void ExpectCrawlerMoves(const WestonDesktop& desktop, const Image& first) {
  const auto before = Crawler(first);
  std::this_thread::sleep_for(kCrawlerStep);
  const auto after = Crawler(desktop.Screenshot());
  ASSERT_TRUE(before && after) << "the crawler is gone";
  EXPECT_GT(after->left + after->top, before->left + before->top) << "the crawler stands still at " << *before;
}

// Weston frames every X window in its 32-bit visual. A window in another visual inside the frame
// would be composited into it as a whole, each move reported as damage to one box round all the
// items; in the frame's visual, with its items in its own, only what moved is damaged.
bool InTheFramesVisual(x11_harness::XConnection& x, x11_harness::XWindow window) {
  const auto frame = x11_harness::ParentOf(x, window);
  const auto visual = x11_harness::VisualOf(x, window);
  if (!frame || !visual || x11_harness::VisualOf(x, *frame) != visual) return false;
  const auto items = ChildrenOf(x, window);
  return items.size() == kItemWindows &&
         std::ranges::all_of(items, [&](x11_harness::XWindow item) { return x11_harness::VisualOf(x, item) == visual; });
}

x11_harness::ChildProcess StartGreeting(x11_harness::Environment environment) {
  return x11_harness::ChildProcess({GREETING_BINARY}, environment.Entries());
}

TEST(WaylandDesktop, GreetingTakesXwaylandWhereNoPlatformIsChosen) {
  const WestonDesktop desktop(kWidth, kHeight, WestonDesktop::Xwayland::kOn);
  x11_harness::XConnection xwayland(desktop.x_display());
  x11_harness::MapWatcher watcher(xwayland);
  x11_harness::ChildProcess greeting = StartGreeting(desktop.Environment());
  const auto window = watcher.WaitForWindowOf(greeting.pid(), kMapTimeout);
  ASSERT_TRUE(window) << "no X window of the greeting on Xwayland: " << greeting.StandardError();
  const auto shot = desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOver);
  ASSERT_TRUE(shot) << "the output never showed the greeting over all of it: " << greeting.StandardError();
  // The greeting made its window again in the frame's visual, so the window to look into is the one
  // shown now.
  EXPECT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] {
    const auto shown = watcher.WaitForWindowOf(greeting.pid(), 100ms);
    return shown && InTheFramesVisual(xwayland, *shown);
  })) << "not the room the X server composites, in the frame's visual all the way down";
  // Once shown, the greeting stays over all of the output, while its window is made again too.
  for (int look = 0; look < kLooksAfterShowing; ++look)
    ASSERT_TRUE(GreetingAllOver(desktop.Screenshot())) << "the output stopped showing the greeting all over, look " << look;
  ExpectCrawlerMoves(desktop, *shot);
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
}

struct NativeCase {
  const char* name;
  WestonDesktop::Xwayland xwayland;
  const char* chosen_platform;  // QT_QPA_PLATFORM, or nullptr
};

void PrintTo(const NativeCase& c, std::ostream* out) { *out << c.name; }

class OnWaylandItself : public testing::TestWithParam<NativeCase> {};

TEST_P(OnWaylandItself, GreetingRunsInTheWaylandRoom) {
  const WestonDesktop desktop(kWidth, kHeight, GetParam().xwayland);
  x11_harness::Environment environment = desktop.Environment();
  if (GetParam().chosen_platform != nullptr) environment.Set("QT_QPA_PLATFORM", GetParam().chosen_platform);
  x11_harness::ChildProcess greeting = StartGreeting(environment);
  // Weston zooms a new window in, so the first frames may show it smaller than the output.
  const auto shot = desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOverEdgeToEdge);
  ASSERT_TRUE(shot) << "the output never showed the greeting over all of it: " << greeting.StandardError();
  ExpectCrawlerKeepsPace([&] { return desktop.Screenshot(); }, "in the Wayland room on Weston");
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
  EXPECT_EQ(desktop.XwaylandPid(), std::nullopt) << "the greeting went through Xwayland";
  EXPECT_TRUE(InTheWaylandRoom(greeting.pid())) << "not the greeting's own Wayland room";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, OnWaylandItself,
    testing::Values(NativeCase{"WaylandChosenThoughXwaylandRuns", WestonDesktop::Xwayland::kOn, "wayland"},
                    NativeCase{"NoXwayland", WestonDesktop::Xwayland::kOff, nullptr}),
    testing::PrintToStringParamName());

}  // namespace
