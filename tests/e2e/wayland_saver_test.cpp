// The greeting as a screensaver of its own (--saver) on a Wayland desktop, as people on sway meet it:
// the real swayidle starts it once the seat has been idle, on a headless sway with two outputs and a
// panel and another program's window on them. It covers both outputs above them with the pointer
// hidden, and a key, a button, a wheel turn or a move of the pointer beyond 4 pixels ends it with
// status 0, as SIGTERM does; a nudge of 2 pixels does not. An output that comes while it runs is
// covered and one that goes is dropped. Weston has no layers, where it would be covered by other
// windows: there it is refused in one line with status 1.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "sway_desktop.h"
#include "temp_dir.h"
#include "wayland/pointer.h"
#include "wayland/test_client.h"
#include "weston_desktop.h"
#include "x11/child_process.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::ChildProcess;
using x11_harness::Image;
using x11_harness::Point;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kOutputs = 2;
// Where the tests' pointer stands as the screensaver starts: on the other program's window, on the
// first output, whose device pixels the pointer's places are.
constexpr Point kPointerStart{kWidth / 2, kHeight / 2};
// swayidle's idle time before it starts the screensaver, in seconds.
constexpr int kIdleSeconds = 1;
// Long enough for the screensaver to have handled an input, and to have ended if it would.
constexpr auto kSettle = 1500ms;
constexpr auto kEndTimeout = 5s;

// What output `index` (HEADLESS-1 is 0) shows of a screenshot of all of them side by side.
Image OutputPart(const Image& shot, int index) {
  Image part(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) part.At(x, y) = shot.At(index * kWidth + x, y);
  return part;
}

// Each output in `outputs` shows a whole scene of its own, sky blue to its edges: nothing of the
// panel or the window below shows through.
std::function<bool(const Image&)> Covers(std::vector<int> outputs, int outputs_wide) {
  return [=](const Image& shot) {
    if (shot.width() != outputs_wide * kWidth || shot.height() != kHeight) return false;
    return std::ranges::all_of(outputs, [&](int index) {
      const Image part = OutputPart(shot, index);
      return GreetingAllOver(part) && IsSkyBlueEdgeToEdge(part);
    });
  };
}

// The pointer's image is black and white; no item's ink near a point shows both but by chance.
bool PointerShowsAt(const Image& shot, Point place) {
  const x11_harness::Rect box{place.x, place.y, 12, 12};
  return x11_harness::FindPixel(shot, box, x11_harness::Near({0, 0, 0}, 10)).has_value() &&
         x11_harness::FindPixel(shot, box, x11_harness::Near({255, 255, 255}, 10)).has_value();
}

// sway with two outputs side by side, a panel on the first and another program's window below the
// tests' pointer.
class SaverDesktop : public testing::Test {
 protected:
  void SetUp() override { pointer_.MoveTo(kPointerStart); }

  void ExpectCoversEveryOutputWithThePointerHidden(const std::string& stderr_so_far) {
    const auto shot = desktop_.WaitForScreenshot(kDrawTimeout, Covers({0, 1}, kOutputs));
    ASSERT_TRUE(shot) << "the outputs never both showed the greeting over all of them: " << stderr_so_far;
    // sway 1.10 tells a surface that comes under a pointer standing still nothing of it, and a client
    // can hide the pointer only over a surface it has been told the pointer entered: the pointer
    // goes over the screensaver as soon as it moves. A pixel is no move that ends it.
    pointer_.MoveBy(1, 0);
    EXPECT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
      return !PointerShowsAt(desktop_.ScreenshotWithPointer(), kPointerStart);
    })) << "the pointer shows over the screensaver";
  }

  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff, kOutputs};
  TestClient panel_{TestClient::Kind::kPanel, desktop_.Environment()};
  TestClient window_{TestClient::Kind::kWindow, desktop_.Environment()};
  wayland_harness::Pointer pointer_{desktop_.Environment()};
};

// swayidle starts the screensaver once the seat has been idle, and waits for it (-w); the command
// it runs writes the screensaver's exit status where the test reads it.
class UnderSwayidle : public SaverDesktop {
 protected:
  void SetUp() override {
    SaverDesktop::SetUp();
    ASSERT_TRUE(PointerShowsAt(desktop_.ScreenshotWithPointer(), kPointerStart)) << "no pointer to hide";
    const std::string command = "'" GREETING_BINARY "' --saver; echo $? >>'" + statuses_.string() + "'";
    swayidle_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"swayidle", "-w", "timeout", std::to_string(kIdleSeconds), command},
        desktop_.Environment().Entries());
    ExpectCoversEveryOutputWithThePointerHidden(swayidle_->StandardError());
  }

  // The exit status of the first screensaver swayidle started, once it has ended.
  std::optional<std::string> FirstStatus(std::chrono::milliseconds timeout) const {
    std::optional<std::string> status;
    x11_harness::PollUntil(timeout, [&] {
      std::string line;
      if (std::ifstream file(statuses_); std::getline(file, line)) status = line;
      return status.has_value();
    });
    return status;
  }

  TempDir folder_;
  std::filesystem::path statuses_ = folder_.path() / "statuses";
  std::unique_ptr<ChildProcess> swayidle_;
};

TEST_F(UnderSwayidle, CoversEveryOutputAboveThePanelAndWindowUntilAKeyEndsItWithZero) {
  EXPECT_EQ(FirstStatus(kSettle), std::nullopt) << "the screensaver ended by itself";
  desktop_.TypeAKey();
  EXPECT_EQ(FirstStatus(kEndTimeout), "0") << swayidle_->StandardError();
}

TEST_F(UnderSwayidle, ANudgeOfTwoPixelsGoesOnAMoveBeyondFourEndsItWithZero) {
  pointer_.MoveBy(2, 0);
  EXPECT_EQ(FirstStatus(kSettle), std::nullopt) << "a nudge of 2 pixels ended the screensaver";
  pointer_.MoveBy(0, 5);
  EXPECT_EQ(FirstStatus(kEndTimeout), "0") << swayidle_->StandardError();
}

// The screensaver started by hand on the same desktop, where the test sees its exit status itself.
struct Ending {
  const char* name;
  std::function<void(SwayDesktop& desktop, wayland_harness::Pointer& pointer, ChildProcess& saver)> act;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndedBy : public SaverDesktop, public testing::WithParamInterface<Ending> {};

TEST_P(EndedBy, EndsWithZero) {
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ExpectCoversEveryOutputWithThePointerHidden(saver.StandardError());
  ASSERT_FALSE(saver.WaitForExit(kSettle)) << "the screensaver ended by itself: " << saver.StandardError();
  GetParam().act(desktop_, pointer_, saver);
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "still running after: " << GetParam().name << ": " << saver.StandardError();
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndedBy,
    testing::Values(Ending{"AKey", [](SwayDesktop& desktop, auto&, auto&) { desktop.TypeAKey(); }},
                    Ending{"AButton", [](auto&, wayland_harness::Pointer& pointer, auto&) { pointer.Press(); }},
                    Ending{"AWheelTurn", [](auto&, wayland_harness::Pointer& pointer, auto&) { pointer.Wheel(1); }},
                    // Onto the second output, where the pointer is seen on another sky at the
                    // same place on it. The tests' pointer keeps to the first output; sway's own
                    // cursor command moves across them.
                    Ending{"AMoveOntoTheOtherOutput",
                           [](SwayDesktop& desktop, auto&, auto&) {
                             desktop.Command("seat - cursor move " + std::to_string(kWidth) + " 0");
                           }},
                    Ending{"Sigterm", [](auto&, auto&, ChildProcess& saver) { ASSERT_EQ(kill(saver.pid(), SIGTERM), 0); }}),
    testing::PrintToStringParamName());

// The pointer's place is one for the whole desktop: from the last pixel of the first output to the
// second pixel of the second is a nudge of 2 pixels, though it goes from one sky to another.
TEST_F(SaverDesktop, ANudgeAcrossTheOutputsEdgeGoesOn) {
  pointer_.MoveTo({kWidth - 1, kHeight / 2});
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers({0, 1}, kOutputs))) << saver.StandardError();
  desktop_.Command("seat - cursor move 2 0");
  EXPECT_FALSE(saver.WaitForExit(kSettle)) << "a nudge across the outputs' edge ended the screensaver";
  desktop_.Command("seat - cursor move 5 0");
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "a move beyond 4 pixels did not end the screensaver";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
}

TEST_F(SaverDesktop, CoversAnOutputThatComesAndDropsOneThatGoes) {
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ExpectCoversEveryOutputWithThePointerHidden(saver.StandardError());
  desktop_.Command("create_output");
  desktop_.Command("output HEADLESS-3 resolution " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                   " position " + std::to_string(2 * kWidth) + " 0");
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers({0, 1, 2}, 3)))
      << "the output that came was not covered: " << saver.StandardError();
  desktop_.Command("output HEADLESS-2 disable");
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers({0, 2}, 3)))
      << "the outputs left were not covered: " << saver.StandardError();
  desktop_.EnableOutput("HEADLESS-2");
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers({0, 1, 2}, 3)))
      << "the output that came back was not covered: " << saver.StandardError();
  ASSERT_FALSE(saver.WaitForExit(0ms)) << "the screensaver ended: " << saver.StandardError();
  desktop_.TypeAKey();
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "a key did not end the screensaver";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
}

// GNOME and Weston have no layers; Xwayland running beside does not make the screensaver an X11
// window there, which would not hear keys typed into Wayland windows.
class OnWestonWithout : public testing::TestWithParam<WestonDesktop::Xwayland> {};

TEST_P(OnWestonWithout, LayersItIsRefusedInOneLineWithStatusOne) {
  const WestonDesktop desktop(kWidth, kHeight, GetParam());
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop.Environment().Entries());
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "the screensaver ran where other windows could cover it";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  EXPECT_EQ(saver.StandardError(),
            "new-year-greeting: this Wayland desktop has no layer shell, so a screensaver there could be covered "
            "by other windows\n");
}

INSTANTIATE_TEST_SUITE_P(Xwayland, OnWestonWithout,
                         testing::Values(WestonDesktop::Xwayland::kOff, WestonDesktop::Xwayland::kOn),
                         [](const auto& info) {
                           return info.param == WestonDesktop::Xwayland::kOn ? "XwaylandRunning" : "NoXwayland";
                         });

}  // namespace
