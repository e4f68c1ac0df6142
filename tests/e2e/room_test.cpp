// The greeting picks its room by the screen it finds. On a 24-bit TrueColor screen the X server
// composites the greeting itself: each item is a window of its own inside the greeting's. On any
// other screen the portable room draws every item in the greeting's one window.
#include <gtest/gtest.h>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

namespace {

// A 16-bit screen keeps five or six bits of each channel, so its sky blue is only near the real one.
constexpr int kShallowScreenTolerance = 8;

bool SkyBlueAllOver(const x11_harness::Image& shot) {
  const int pixels = shot.width() * shot.height();
  return CountPixels(shot, shot.bounds(), x11_harness::Near(kSkyBlue, kShallowScreenTolerance)) > pixels * 9 / 10;
}

struct ScreenCase {
  const char* name;
  int depth;
  std::size_t item_windows;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class Room : public testing::TestWithParam<ScreenCase> {};

TEST_P(Room, FollowsTheScreensDepth) {
  SessionSetup setup;
  setup.screen_depth = GetParam().depth;
  GreetingSession session({1024, 768}, setup);
  EXPECT_TRUE(session.WaitForScreenshot(kDrawTimeout, SkyBlueAllOver)) << "the greeting never painted the sky";
  // The sky shows first; the items' windows follow it by a moment.
  x11_harness::PollUntil(kDrawTimeout, [&] {
    return ChildrenOf(session.x(), session.window()).size() >= GetParam().item_windows;
  });
  EXPECT_EQ(ChildrenOf(session.x(), session.window()).size(), GetParam().item_windows);
  EXPECT_TRUE(session.RunsFor(std::chrono::milliseconds(0))) << session.program().StandardError();
}

INSTANTIATE_TEST_SUITE_P(Screens, Room,
                         testing::Values(ScreenCase{"TrueColor24", 24, kItemWindows}, ScreenCase{"DeepColour30", 30, 0},
                                         ScreenCase{"HighColour16", 16, 0}),
                         testing::PrintToStringParamName());

}  // namespace
