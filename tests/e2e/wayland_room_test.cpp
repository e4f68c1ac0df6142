// On a Wayland desktop with no X server, sway without Xwayland here, the greeting runs in its own
// Wayland room: the compositor composites the sky on the overlay layer and moves the items. It
// follows its output's size, comes back with an output that went, and when the compositor goes it
// ends at once with one line and a failure, as when an X server goes.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "sway_desktop.h"
#include "x11/child_process.h"
#include "x11/pixel_search.h"

using namespace std::chrono_literals;
using x11_harness::Image;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// "At once": less time than kExitTimeout, which a request to end it allows.
constexpr auto kCompositorGoneExitTimeout = 2s;
// Long enough for the greeting to notice that its output went, and to go wrong if it would.
constexpr auto kWithoutOutput = 1s;

std::function<bool(const Image&)> GreetingAllOverSized(int width, int height) {
  return [=](const Image& shot) { return shot.width() == width && shot.height() == height && GreetingAllOver(shot); };
}

class WaylandRoomOnSway : public testing::Test {
 protected:
  void SetUp() override {
    greeting_ = std::make_unique<x11_harness::ChildProcess>(std::vector<std::string>{GREETING_BINARY},
                                                            desktop_.Environment().Entries());
    ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, GreetingAllOverSized(kWidth, kHeight)))
        << "the output never showed the greeting over all of it: " << greeting_->StandardError();
  }

  void ExpectStillRunning() { EXPECT_FALSE(greeting_->WaitForExit(0ms)) << greeting_->StandardError(); }

  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff};
  std::unique_ptr<x11_harness::ChildProcess> greeting_;
};

TEST_F(WaylandRoomOnSway, RunsInItsOwnRoomWithoutAnXServer) {
  EXPECT_TRUE(InTheWaylandRoom(greeting_->pid())) << "not the greeting's own Wayland room";
  EXPECT_EQ(desktop_.XwaylandPid(), std::nullopt);
  ExpectStillRunning();
}

// Until its next jump the greeting keeps the place it had on the larger output, which may cross the
// smaller one's bottom edge: the test waits for the frame that covers the output edge to edge.
TEST_F(WaylandRoomOnSway, FollowsTheOutputsSize) {
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 800}}) {
    desktop_.Command("output HEADLESS-1 resolution " + std::to_string(width) + "x" + std::to_string(height));
    const auto sized = GreetingAllOverSized(width, height);
    ASSERT_TRUE(desktop_.WaitForScreenshot(kCoverTimeout,
                                           [&](const Image& shot) { return sized(shot) && IsSkyBlueEdgeToEdge(shot); }))
        << "the greeting did not cover the output edge to edge at " << width << "x" << height;
  }
  ExpectStillRunning();
}

// Whether the ink in `box` was drawn at half the output's density and doubled by the compositor:
// then every pixel repeats in a 2 x 2 block. Text drawn at the output's own density has finer edges.
bool DoubledFromHalfDensity(const Image& shot, const x11_harness::Rect& box) {
  int inked = 0, repeated = 0;
  for (int y = box.top & ~1; y + 1 < box.bottom(); y += 2)
    for (int x = box.left & ~1; x + 1 < box.right(); x += 2) {
      const x11_harness::Rgb corner = shot.At(x, y);
      if (IsSkyBlue(corner)) continue;
      ++inked;
      repeated += corner == shot.At(x + 1, y) && corner == shot.At(x, y + 1) && corner == shot.At(x + 1, y + 1);
    }
  return inked > 0 && repeated == inked;
}

// Twice the scale, twice the density: the texts grow to twice their height in device pixels, drawn
// at that density rather than enlarged by the compositor.
TEST_F(WaylandRoomOnSway, FollowsTheOutputsScale) {
  constexpr x11_harness::Rect kClockAtAnyScale{0, 0, 400, 120};
  const auto clock_at_one = x11_harness::BoundingBox(desktop_.Screenshot(), kClockAtAnyScale, IsClockInk);
  ASSERT_TRUE(clock_at_one) << "no clock";
  const int at_one = clock_at_one->height;
  desktop_.Command("output HEADLESS-1 scale 2");
  // The compositor may enlarge the old pictures for a frame or two before the greeting draws anew.
  const auto drawn_anew = [&](const Image& shot) {
    const auto clock = x11_harness::BoundingBox(shot, kClockAtAnyScale, IsClockInk);
    return clock && clock->height >= 2 * at_one - 2 && clock->height <= 2 * at_one + 2 &&
           !DoubledFromHalfDensity(shot, *clock) && IsSkyBlueEdgeToEdge(shot);
  };
  EXPECT_TRUE(desktop_.WaitForScreenshot(kCoverTimeout, drawn_anew))
      << "the clock was not drawn anew at twice its height of " << at_one << " pixels";
  ExpectStillRunning();
}

TEST_F(WaylandRoomOnSway, ComesBackWithItsOutput) {
  desktop_.Command("output HEADLESS-1 disable");
  std::this_thread::sleep_for(kWithoutOutput);
  ExpectStillRunning();
  desktop_.EnableOutput("HEADLESS-1");
  EXPECT_TRUE(desktop_.WaitForScreenshot(kCoverTimeout, GreetingAllOverSized(kWidth, kHeight)))
      << "the greeting did not come back with the output: " << greeting_->StandardError();
  ExpectStillRunning();
}

TEST_F(WaylandRoomOnSway, EndsWithOneLineAndAFailureWhenTheCompositorGoes) {
  ASSERT_EQ(kill(desktop_.pid(), SIGKILL), 0);
  const auto status = greeting_->WaitForExit(kCompositorGoneExitTimeout);
  ASSERT_TRUE(status) << "the greeting kept running without its compositor";
  EXPECT_TRUE(status->exited && status->code != 0) << Describe(*status);
  const std::string error = greeting_->StandardError();
  EXPECT_NE(error.find("the Wayland connection broke"), std::string::npos) << "stderr was:\n" << error;
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "more than one line:\n" << error;
}

}  // namespace
