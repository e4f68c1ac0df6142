// What a person sees the moment the greeting appears, on screens of two sizes without a window
// manager: Qt alone would leave the window at its designed size there.
#include <gtest/gtest.h>

#include <stdexcept>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "x11/cursor.h"
#include "x11/pixel_search.h"
#include "x11/window_geometry.h"

using x11_harness::BoundingBox;
using x11_harness::CountPixels;
using x11_harness::Image;

namespace {

// Both inks must be in the same shot: one greeting pixel is enough, while the clock is left to
// ClockDrawn.
bool ClockAndGreetingDrawn(const Image& shot) {
  return ClockDrawn(shot) && CountPixels(shot, shot.bounds(), IsGreetingInk) > 0;
}

// GoogleTest builds the fixture anew for every test and size, so each case starts a greeting of
// its own and sees its beginning.
class StartUp : public testing::TestWithParam<ScreenSize> {
 protected:
  StartUp() : session_(GetParam()) {}

  // Gives the first polled screenshot that passes ClockAndGreetingDrawn, not the first frame ever
  // drawn. The exception on a timeout ends the test as failed, so callers need not check for a
  // missing image.
  Image FirstFrame() {
    const auto shot = session_.WaitForScreenshot(kDrawTimeout, ClockAndGreetingDrawn);
    if (!shot) throw std::runtime_error("the clock and the greeting were never drawn");
    return *shot;
  }

  GreetingSession session_;
};

TEST_P(StartUp, PointerIsBlankWithoutMovingIt) { EXPECT_TRUE(x11_harness::IsPointerBlank(session_.x())); }

TEST_P(StartUp, WindowCoversTheScreenExactlyWithoutBorder) {
  EXPECT_TRUE(session_.WaitUntilWindowCoversScreen(kCoverTimeout))
      << "the window is " << testing::PrintToString(GeometryOf(session_.x(), session_.window()));
  // A window that is its own top-level has no frame window around it.
  EXPECT_EQ(TopLevelOf(session_.x(), session_.window()), session_.window()) << "nothing should frame it";
}

TEST_P(StartUp, ScreenIsSkyBlueEdgeToEdge) { ExpectSkyBlueEdgeToEdge(FirstFrame()); }

TEST_P(StartUp, ClockStandsAtTheTopLeft) {
  const Image shot = FirstFrame();
  // The search spans the whole shot, not just the corner, so a stray clock-coloured pixel
  // elsewhere stretches the box and fails the check below.
  const auto clock = BoundingBox(shot, shot.bounds(), IsClockInk);
  ASSERT_TRUE(clock);
  EXPECT_TRUE(kClockCorner.Contains(*clock)) << "the clock's ink covers " << *clock;
  EXPECT_GE(CountPixels(shot, kClockCorner, IsClockInk), 200) << "too little of the clock is drawn";
}

TEST_P(StartUp, GreetingStartsWithinItsFirstRange) {
  const Image shot = FirstFrame();
  const auto greeting = BoundingBox(shot, shot.bounds(), IsGreetingInk);
  ASSERT_TRUE(greeting);
  // Only the upper bounds are checked, with the offsets added because the box measures ink.
  EXPECT_LE(greeting->left, 999 + kInkOffsetX) << "the greeting's ink covers " << *greeting;
  EXPECT_LE(greeting->top, 699 + kInkOffsetY) << "the greeting's ink covers " << *greeting;
}

TEST_P(StartUp, PhraseStartsBlank) {
  const Image shot = FirstFrame();
  // FirstFrame does not wait for the phrase, so a single pixel of its ink in that frame fails
  // this.
  EXPECT_EQ(CountPixels(shot, shot.bounds(), IsPhraseInk), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartUp, testing::Values(ScreenSize{1024, 768}, ScreenSize{1920, 1080}),
                         testing::PrintToStringParamName());

}  // namespace
