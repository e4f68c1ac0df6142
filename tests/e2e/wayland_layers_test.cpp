// On desktops that offer layers, sway and KWin, the greeting runs in its Wayland room on the overlay
// layer, above a panel on the top layer and above another program's window: nothing below it sees a
// click made on it. A click on a text does nothing; one on the bare background ends it with status
// 0. On sway, which shows its output, the sky is seen over the whole of it and the pointer is hidden
// over it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "background_click.h"
#include "greeting_session.h"
#include "items_on_screen.h"
#include "layer_desktops.h"
#include "sightings.h"
#include "sway_desktop.h"
#include "wayland/pointer.h"
#include "wayland/test_client.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::Image;
using x11_harness::Point;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
// Where the clock always stands, top left, over the panel.
constexpr Point kOnTheClock{20, 20};
// Where sway and KWin both put the test's window, below the greeting.
constexpr Point kOnTheWindow{kWidth / 2, kHeight / 2};
// Long enough for the greeting to have shown, and to have handled a click.
constexpr auto kSettle = 1s;
// A point of the bare background may be crossed by falling snow; the next is tried then.
constexpr int kBackgroundTries = 5;
constexpr auto kReportTimeout = 1s;

// A desktop with a panel and another program's window on it, then the greeting started there.
class OnLayers : public testing::TestWithParam<LayerDesktop> {
 protected:
  void SetUp() override {
    greeting_ = std::make_unique<x11_harness::ChildProcess>(std::vector<std::string>{GREETING_BINARY},
                                                            desktop_->Environment().Entries());
    ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] { return InTheWaylandRoom(greeting_->pid()); }))
        << "not the greeting's own Wayland room: " << greeting_->StandardError();
    std::this_thread::sleep_for(kSettle);
    ASSERT_FALSE(greeting_->WaitForExit(0ms)) << greeting_->StandardError();
  }

  void ExpectTheWindowSawNoPress() {
    EXPECT_EQ(window_.WaitForLine("pressed ", kReportTimeout), std::nullopt) << "the window below took a click";
  }

  std::unique_ptr<WaylandDesktop> desktop_ = GetParam().start();
  TestClient panel_{TestClient::Kind::kPanel, desktop_->Environment()};
  TestClient window_{TestClient::Kind::kWindow, desktop_->Environment()};
  wayland_harness::Pointer pointer_{desktop_->Environment()};
  std::unique_ptr<x11_harness::ChildProcess> greeting_;
};

TEST_P(OnLayers, AClickOnTheClockDoesNothing) {
  pointer_.Click(kOnTheClock);
  EXPECT_FALSE(greeting_->WaitForExit(kSettle)) << "a click on the clock ended the greeting";
}

// Falling snow may cross the window's middle as the click comes; then the greeting goes on, and the
// click after takes the same place once the snow has passed.
TEST_P(OnLayers, AClickOnTheBackgroundEndsItAndNothingBelowSeesIt) {
  std::optional<x11_harness::ExitStatus> status;
  for (int tries = 0; tries < kBackgroundTries && !status; ++tries) {
    pointer_.Click(kOnTheWindow);
    status = greeting_->WaitForExit(kSettle);
  }
  // Whether the window below took the clicks tells, where the greeting goes on, where they went.
  ExpectTheWindowSawNoPress();
  ASSERT_TRUE(status) << "clicks on the background did not end the greeting: " << greeting_->StandardError();
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnLayers, testing::ValuesIn(LayerDesktops(kWidth, kHeight)),
                         LayerDesktopName);

// sway shows its output: the greeting is seen over all of it, panel and window included.
class OnSwayLayers : public testing::Test {
 protected:
  SwayDesktop desktop_{kWidth, kHeight};
  TestClient panel_{TestClient::Kind::kPanel, desktop_.Environment()};
  TestClient window_{TestClient::Kind::kWindow, desktop_.Environment()};
  wayland_harness::Pointer pointer_{desktop_.Environment()};
};

// The pointer's image is black and white; no item's ink near a point of the bare background is.
bool PointerShowsAt(const Image& shot, Point place) {
  const x11_harness::Rect box{place.x, place.y, 12, 12};
  return x11_harness::FindPixel(shot, box, x11_harness::Near({0, 0, 0}, 10)).has_value() &&
         x11_harness::FindPixel(shot, box, x11_harness::Near({255, 255, 255}, 10)).has_value();
}

TEST_F(OnSwayLayers, CoversTheOutputAbovePanelAndWindowWithThePointerHidden) {
  pointer_.MoveTo(kOnTheWindow);
  ASSERT_TRUE(PointerShowsAt(desktop_.ScreenshotWithPointer(), kOnTheWindow)) << "no pointer to hide";
  x11_harness::ChildProcess greeting({GREETING_BINARY}, desktop_.Environment().Entries());
  const auto shot = desktop_.WaitForScreenshot(kDrawTimeout, GreetingAllOverEdgeToEdge);
  ASSERT_TRUE(shot) << "the output never showed the greeting over all of it: " << greeting.StandardError();
  EXPECT_TRUE(x11_harness::FindPixel(*shot, kClockCorner, IsClockInk)) << "no clock";
  EXPECT_TRUE(x11_harness::FindPixel(*shot, shot->bounds(), IsGreetingInk)) << "no greeting";
  const Point background = WaitForBackgroundPoint([&] { return desktop_.Screenshot(); });
  pointer_.MoveTo(background);
  EXPECT_FALSE(PointerShowsAt(desktop_.ScreenshotWithPointer(), background)) << "the pointer shows over the greeting";
  ExpectCrawlerKeepsPace([&] { return desktop_.Screenshot(); }, "in the Wayland room on sway");
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
}

}  // namespace
