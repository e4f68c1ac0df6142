// On sway, a wlroots desktop, a user who chooses X11 (QT_QPA_PLATFORM=xcb) gets the greeting through
// Xwayland as on Weston: it covers the whole output above the window that was there before, hides
// the pointer, and its crawler keeps the pace of a hundred fast ticks a second. sway's headless seat
// has no pointer of its own, so clicks come through Xwayland's XTest, as from a device of the X
// server.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "background_click.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "sway_desktop.h"
#include "x11/cursor.h"
#include "x11/fake_input.h"
#include "x11/map_watcher.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using x11_harness::Image;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr auto kMapTimeout = 20s;
// sway tiles the other window over the whole output, bar its border and title.
constexpr x11_harness::Rgb kOtherWindowRed{255, 0, 0};
constexpr x11_harness::Rect kOtherWindowPlace{100, 100, 600, 400};
constexpr x11_harness::Point kOutputMiddle{kWidth / 2, kHeight / 2};
// Long enough for the greeting to have handled a click.
constexpr auto kNoEffectPeriod = 1s;

bool ShowsOtherWindow(const Image& shot) {
  return x11_harness::FindPixel(shot, shot.bounds(), x11_harness::Near(kOtherWindowRed, 3)).has_value();
}

// sway with another program's window open and the pointer over it, then the greeting started on it.
class OnSway : public testing::Test {
 protected:
  OnSway() : xwayland_(desktop_.x_display()), other_(xwayland_, kOtherWindowPlace, kOtherWindowRed) {}

  void SetUp() override {
    ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, ShowsOtherWindow)) << "sway never showed the other window";
    x11_harness::MovePointer(xwayland_, kOutputMiddle);
    ASSERT_TRUE(x11_harness::IsPointerShown(xwayland_)) << "the pointer is blank over the other window already";
    x11_harness::MapWatcher watcher(xwayland_);
    greeting_ = std::make_unique<x11_harness::ChildProcess>(
        std::vector<std::string>{GREETING_BINARY}, desktop_.Environment().Set("QT_QPA_PLATFORM", "xcb").Entries());
    ASSERT_TRUE(watcher.WaitForWindowOf(greeting_->pid(), kMapTimeout))
        << "no X window of the greeting on Xwayland: " << greeting_->StandardError();
    shown_ = desktop_.WaitForScreenshot(kDrawTimeout, GreetingAllOver);
    ASSERT_TRUE(shown_) << "the output never showed the greeting over all of it: " << greeting_->StandardError();
  }

  x11_harness::ScreenLook Look() const {
    return [this] { return desktop_.Screenshot(); };
  }

  SwayDesktop desktop_{kWidth, kHeight};
  x11_harness::XConnection xwayland_;
  x11_harness::PlainWindow other_;
  std::unique_ptr<x11_harness::ChildProcess> greeting_;
  std::optional<Image> shown_;
};

// The first frame of the greeting all over may be one that sway drew while it made the window full
// screen; the test waits for the frame that covers the output, then expects the output to stay so.
TEST_F(OnSway, CoversTheOutputAboveTheOtherWindow) {
  const auto covered = desktop_.WaitForScreenshot(
      kCoverTimeout, [](const Image& shot) { return IsSkyBlueEdgeToEdge(shot) && !ShowsOtherWindow(shot); });
  ASSERT_TRUE(covered) << "the greeting never covered the output edge to edge: " << greeting_->StandardError();
  std::this_thread::sleep_for(kNoEffectPeriod);
  const Image later = desktop_.Screenshot();
  ExpectSkyBlueEdgeToEdge(later);
  EXPECT_FALSE(ShowsOtherWindow(later)) << "the other window shows through the greeting";
  EXPECT_FALSE(greeting_->WaitForExit(0ms)) << greeting_->StandardError();
}

TEST_F(OnSway, HidesThePointer) {
  EXPECT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return x11_harness::IsPointerBlank(xwayland_); }));
}

TEST_F(OnSway, CrawlerRunsAHundredPixelsASecond) { ExpectCrawlerKeepsPace(Look(), "on sway through Xwayland"); }

// A click on the clock, which stays in its corner, shows that clicks land where they are aimed.
TEST_F(OnSway, ALeftClickEndsItOnTheBackgroundOnly) {
  const auto clock = x11_harness::FindPixel(*shown_, kClockCorner, IsClockInk);
  ASSERT_TRUE(clock) << "no clock to click on";
  x11_harness::Click(xwayland_, *clock, x11_harness::Button::kLeft);
  EXPECT_FALSE(greeting_->WaitForExit(kNoEffectPeriod)) << "a click on the clock ended the greeting";
  ExpectEndsOnBackgroundClick(xwayland_, Look(), *greeting_);
}

}  // namespace
