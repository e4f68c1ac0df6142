// When Windows cannot give the greeting its timers, a box says so, and the program ends with
// status 1 once the box is closed, without showing the greeting.
#include <gtest/gtest.h>

#include "items_on_screen.h"
#include "wine_session.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"

namespace {

constexpr ScreenSize kScreen{1024, 768};

TEST(WineTimerFailure, SaysSoInABoxAndEndsWithStatusOne) {
  // The session waits for the program's first window: here, the box.
  WineSession session(kScreen, UnderWine(GREETING_WITHOUT_TIMERS));
  const x11_harness::Image shot = session->Screenshot();
  EXPECT_LT(CountPixels(shot, shot.bounds(), IsSkyBlue), shot.width() * shot.height() / 10)
      << "the greeting's window showed";
  EXPECT_NE(session->program().StandardError().find("Not enough timers available"), std::string::npos)
      << session->program().StandardError();
  EXPECT_TRUE(session->RunsFor(std::chrono::seconds(1))) << "it ended before the box was closed";
  x11_harness::TapKey(session->x(), "Return");
  const auto status = session->program().WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "closing the box did not end the program";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
}

}  // namespace
