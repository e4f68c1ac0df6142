// A window manager may frame the greeting's window in a visual other than the root's, as Weston
// frames every window in its 32-bit one. A window whose visual differs from its frame's is
// composited into it by the server as a whole, each move reported as damage to one box round all the
// items, so the greeting makes its window again in the frame's visual, items and all, and goes on
// as before: the same scene in the same colours, and no click lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "expected_frame.h"
#include "x11/fake_input.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"
#include "x11/window_requests.h"

using namespace std::chrono_literals;

namespace {

struct FrameCase {
  const char* name;
  int frame_depth;
  bool made_again;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class X11WindowInAFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(X11WindowInAFrame, TakesTheFramesVisualAllTheWayDown) {
  const FrameCase& c = GetParam();
  X11Scene scene;
  scene.window.Show();
  WaitForServer();
  x11_harness::XConnection outside(qEnvironmentVariable("DISPLAY").toStdString());
  const xcb_window_t first = scene.window.id();
  // What a window manager does on the greeting's map: a frame, and the window put inside it.
  const x11_harness::PlainWindow frame(outside, {0, 0, kTestScreen.width(), kTestScreen.height()}, {0, 0, 0},
                                       c.frame_depth);
  x11_harness::Reparent(outside, first, frame.id(), {0, 0});
  // A click on the background that begins before the window is made again and ends after.
  x11_harness::MovePointer(outside, {kTestScreen.width() - 3, kTestScreen.height() - 3});
  x11_harness::PressButton(outside, x11_harness::Button::kLeft);
  ASSERT_EQ(RunLoopFor(300), kStillRunning);
  WaitForServer();

  const xcb_window_t shown = scene.window.id();
  EXPECT_EQ(shown != first, c.made_again);
  EXPECT_EQ(x11_harness::VisualOf(outside, shown), frame.visual());
  for (std::size_t i = 0; i < kItemCount; ++i) {
    EXPECT_EQ(x11_harness::ParentOf(outside, scene.Item(i)->id()), shown) << kItems[i].name;
    EXPECT_EQ(x11_harness::VisualOf(outside, scene.Item(i)->id()), frame.visual()) << kItems[i].name;
  }
  if (c.made_again) {
    EXPECT_EQ(x11_harness::GeometryOf(outside, first), std::nullopt) << "the old window stays";
  }
  EXPECT_EQ(scene.window.Width(), kTestScreen.width());

  // The new window shows the scene as the old one did, in the same colours.
  std::string difference;
  EXPECT_TRUE(x11_harness::PollUntil(1s, [&] {
    difference = Difference(x11_harness::TakeScreenshot(outside), ExpectedFrame(scene, kTestScreen));
    return difference.empty();
  })) << difference;

  // The click is not lost: it ends the greeting.
  x11_harness::ReleaseButton(outside, x11_harness::Button::kLeft);
  EXPECT_EQ(RunLoopFor(300), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, X11WindowInAFrame, testing::Values(
    FrameCase{"SameDepthKeepsTheWindow", 24, false},
    FrameCase{"ThirtyTwoBitFrameMakesItAgain", 32, true}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
