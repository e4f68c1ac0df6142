// The greeting as a screensaver of its own (--saver), as an idle daemon such as xidlehook or
// xss-lock starts it on X11: on a screen that RandR splits into two monitors, above another program's
// window, each monitor shows a scene of its own, the pointer is hidden, and the input that ends a
// screensaver ends it with status 0, while a nudge of the mouse does not. A keyboard or pointer that
// another program holds is one line and status 1. Monitors that go and come while it runs are
// dropped and covered.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "greeting_session.h"
#include "host_view.h"
#include "items_on_screen.h"
#include "x11/cursor.h"
#include "x11/fake_input.h"
#include "x11/input_grab.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/screen_mode.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Point;
using x11_harness::Rect;

namespace {

// Two monitors side by side on one screen, as xrandr --setmonitor splits it.
constexpr Rect kLeftMonitor{0, 0, 1024, 768}, kRightMonitor{1024, 0, 1024, 768};
constexpr ScreenSize kScreen{2048, 768};
// Another program's window over the whole screen, in a colour no item has.
constexpr x11_harness::Rgb kOtherWindowColour{120, 0, 0};
// Where the pointer stands when the screensaver starts: on the left monitor, away from its edges.
constexpr Point kPointerAtStart{500, 400};
// A grab held this long is let go within the screensaver's patience; the test's own exit timeout is
// longer than that patience.
constexpr auto kBriefGrab = 300ms;

bool ShowsOnlyTheOtherWindow(const Image& shot) {
  return CountPixels(shot, shot.bounds(), x11_harness::Near(kOtherWindowColour, 0)) == shot.width() * shot.height();
}

class OwnScreensaver : public testing::Test {
 protected:
  OwnScreensaver() {
    x11_harness::SetMonitor(server_.display_name(), "left", kLeftMonitor, "screen");
    x11_harness::SetMonitor(server_.display_name(), "right", kRightMonitor, "none");
    x11_harness::MovePointer(x_, kPointerAtStart);
  }

  x11_harness::ChildProcess StartSaver() {
    return StartHostedGreeting(server_.display_name(), {"--saver"}, std::nullopt);
  }

  // Whether `area` of the screen shows the sky from edge to edge within the time a cover may take.
  bool Covered(const Rect& area) { return WaitForView(x_, area, kCoverTimeout, IsSkyBlueEdgeToEdge).has_value(); }

  // Waits until the screensaver covers both monitors: by then it holds the keyboard and the pointer,
  // which it grabs before it shows.
  void WaitUntilBothCovered(const x11_harness::ChildProcess& saver) {
    ASSERT_TRUE(Covered(kLeftMonitor)) << "the left monitor was never covered; stderr: " << saver.StandardError();
    ASSERT_TRUE(Covered(kRightMonitor)) << "the right monitor was never covered; stderr: " << saver.StandardError();
  }

  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow other_window_{x_, {0, 0, kScreen.width, kScreen.height}, kOtherWindowColour};
};

// The pointer starts on the right monitor here, and on the left one in the nudge's test: any move
// from one to the other would end the screensaver.
TEST_F(OwnScreensaver, ShowsASceneOfItsOwnOnEachMonitorAboveOtherWindowsWithThePointerHidden) {
  x11_harness::MovePointer(x_, {kRightMonitor.left + 600, 300});
  auto saver = StartSaver();
  for (const Rect& monitor : {kLeftMonitor, kRightMonitor}) ExpectSceneRunsIn(x_, monitor, kOtherWindowColour);
  EXPECT_TRUE(x11_harness::IsPointerBlank(x_));
  EXPECT_FALSE(saver.WaitForExit(0ms)) << "it ended by itself, stderr: " << saver.StandardError();
}

struct EndingCase {
  const char* name;
  std::function<void(x11_harness::XConnection&)> act;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

void PressAndRelease(x11_harness::XConnection& x, x11_harness::Button button) {
  x11_harness::PressButton(x, button);
  x11_harness::ReleaseButton(x, button);
}

class OwnScreensaverEnds : public OwnScreensaver, public testing::WithParamInterface<EndingCase> {};

TEST_P(OwnScreensaverEnds, WithStatusZero) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  ASSERT_FALSE(saver.WaitForExit(0ms)) << "it ended by itself, stderr: " << saver.StandardError();
  GetParam().act(x_);
  const std::optional<x11_harness::ExitStatus> status = saver.WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "it ran on";
  EXPECT_TRUE(status->exited && status->code == 0) << x11_harness::Describe(*status);
  EXPECT_EQ(saver.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, OwnScreensaverEnds, testing::Values(
    EndingCase{"Key", [](auto& x) { x11_harness::TapKey(x, "space"); }},
    EndingCase{"LeftButton", [](auto& x) { PressAndRelease(x, x11_harness::Button::kLeft); }},
    EndingCase{"RightButton", [](auto& x) { PressAndRelease(x, x11_harness::Button::kRight); }},
    EndingCase{"WheelUp", [](auto& x) { PressAndRelease(x, x11_harness::Button::kWheelUp); }},
    EndingCase{"WheelRight", [](auto& x) { PressAndRelease(x, x11_harness::Button::kWheelRight); }},
    EndingCase{"MoveOfTwentyPixels", [](auto& x) { x11_harness::MovePointerBy(x, 20, 0); }},
    EndingCase{"MoveToTheOtherMonitor", [](auto& x) { x11_harness::MovePointer(x, {kRightMonitor.left + 500, 400}); }}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// SIGTERM is how an idle daemon stops its command when the user comes back.
TEST_F(OwnScreensaver, EndsWithStatusZeroOnSigterm) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  const x11_harness::ExitStatus status = saver.Terminate(kExitTimeout);
  EXPECT_TRUE(status.exited && status.code == 0) << x11_harness::Describe(status);
  EXPECT_EQ(saver.StandardError(), "");
}

// A shaken desk moves the pointer a little; the screensaver stays until a real move.
TEST_F(OwnScreensaver, ANudgeOfTwoPixelsDoesNotEndItAndAMoveAfterItDoes) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  x11_harness::MovePointerBy(x_, 2, -2);
  EXPECT_FALSE(saver.WaitForExit(1s)) << "a nudge of two pixels ended it";
  EXPECT_TRUE(x11_harness::IsPointerBlank(x_));
  x11_harness::MovePointerBy(x_, 4, 0);
  const std::optional<x11_harness::ExitStatus> status = saver.WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "a move of six pixels from where the pointer stood did not end it";
  EXPECT_TRUE(status->exited && status->code == 0) << x11_harness::Describe(*status);
}

// Never a screensaver that nothing can end: where another program holds the keyboard or the
// pointer past the screensaver's patience, it says so and shows nothing.
struct HeldCase {
  const char* name;
  x11_harness::InputGrab::Device device;
  const char* error;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class OwnScreensaverCannotGrab : public OwnScreensaver, public testing::WithParamInterface<HeldCase> {};

TEST_P(OwnScreensaverCannotGrab, SaysSoInOneLineAndEndsWithStatusOne) {
  const x11_harness::InputGrab held(x_, GetParam().device);
  auto saver = StartSaver();
  const std::optional<x11_harness::ExitStatus> status = saver.WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "it ran on without the grab";
  EXPECT_TRUE(status->exited && status->code == 1) << x11_harness::Describe(*status);
  EXPECT_EQ(saver.StandardError(), GetParam().error);
  EXPECT_TRUE(ShowsOnlyTheOtherWindow(x11_harness::TakeScreenshot(x_))) << "it showed while unable to end";
}

INSTANTIATE_TEST_SUITE_P(Devices, OwnScreensaverCannotGrab, testing::Values(
    HeldCase{"Keyboard", x11_harness::InputGrab::Device::kKeyboard,
             "new-year-greeting: cannot grab the keyboard: another program holds it\n"},
    HeldCase{"Pointer", x11_harness::InputGrab::Device::kPointer,
             "new-year-greeting: cannot grab the pointer: another program holds it\n"}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A grab let go within a moment, as a menu closing, is waited out.
TEST_F(OwnScreensaver, WaitsOutAKeyboardGrabLetGoWithinAMoment) {
  x11_harness::InputGrab held(x_, x11_harness::InputGrab::Device::kKeyboard);
  auto saver = StartSaver();
  std::this_thread::sleep_for(kBriefGrab);
  held.Release();
  EXPECT_TRUE(Covered(kLeftMonitor)) << "stderr: " << saver.StandardError();
  x11_harness::TapKey(x_, "space");
  const std::optional<x11_harness::ExitStatus> status = saver.WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "a key did not end it";
  EXPECT_TRUE(status->exited && status->code == 0) << x11_harness::Describe(*status);
}

TEST_F(OwnScreensaver, DropsAMonitorThatGoesAndCoversOneThatComes) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  x11_harness::DeleteMonitor(server_.display_name(), "right");
  EXPECT_TRUE(WaitForView(x_, kRightMonitor, kCoverTimeout, ShowsOnlyTheOtherWindow))
      << "the scene stayed where the monitor went";
  EXPECT_TRUE(Covered(kLeftMonitor)) << "the monitor that stayed lost its scene";

  // A monitor of another size, where the right one was.
  const Rect returned{kRightMonitor.left, 0, 800, 600};
  x11_harness::SetMonitor(server_.display_name(), "returned", returned, "none");
  ExpectSceneRunsIn(x_, returned, kOtherWindowColour);
  EXPECT_TRUE(ShowsOnlyTheOtherWindow(x11_harness::TakeScreenshot(x_, {returned.left, 600, 800, 168})))
      << "the scene reaches below the new monitor";
  EXPECT_TRUE(x11_harness::IsPointerBlank(x_));
  EXPECT_FALSE(saver.WaitForExit(0ms)) << "it ended, stderr: " << saver.StandardError();
}

}  // namespace
