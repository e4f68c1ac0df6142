// On a Wayland desktop the greeting looks and moves as on X11. Unless the user chose a Qt platform,
// it takes X11 through Xwayland, where it can stay above other windows and the server composites
// it; with Wayland chosen, or without Xwayland, it runs in the portable room on Wayland itself.
// Headless Weston has no input devices, so clicks are left to the tests on X servers.
#include <gtest/gtest.h>

#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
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

void ExpectCrawlerMoves(const WestonDesktop& desktop, const Image& first) {
  const auto before = Crawler(first);
  std::this_thread::sleep_for(kCrawlerStep);
  const auto after = Crawler(desktop.Screenshot());
  ASSERT_TRUE(before && after) << "the crawler is gone";
  EXPECT_GT(after->left + after->top, before->left + before->top) << "the crawler stands still at " << *before;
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
  EXPECT_EQ(ChildrenOf(xwayland, *window).size(), kItemWindows) << "not the room the X server composites";
  ASSERT_TRUE(shot) << "the output never showed the greeting over all of it: " << greeting.StandardError();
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

TEST_P(OnWaylandItself, GreetingRunsInThePortableRoom) {
  const WestonDesktop desktop(kWidth, kHeight, GetParam().xwayland);
  x11_harness::Environment environment = desktop.Environment();
  if (GetParam().chosen_platform != nullptr) environment.Set("QT_QPA_PLATFORM", GetParam().chosen_platform);
  x11_harness::ChildProcess greeting = StartGreeting(environment);
  const auto shot = desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOver);
  ASSERT_TRUE(shot) << "the output never showed the greeting over all of it: " << greeting.StandardError();
  ExpectCrawlerMoves(desktop, *shot);
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
  EXPECT_EQ(desktop.XwaylandPid(), std::nullopt) << "the greeting went through Xwayland";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, OnWaylandItself,
    testing::Values(NativeCase{"WaylandChosenThoughXwaylandRuns", WestonDesktop::Xwayland::kOn, "wayland"},
                    NativeCase{"NoXwayland", WestonDesktop::Xwayland::kOff, nullptr}),
    testing::PrintToStringParamName());

}  // namespace
