// The greeting stays above every other window, as a screensaver should. Only a window manager keeps
// such an order; without one, X stacks each newly mapped window on top, whatever the greeting asks.
#include <gtest/gtest.h>

#include "greeting_session.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::Image;

namespace {

TEST(Stacking, StaysAboveAWindowOpenedLaterUnderOpenbox) {
  GreetingSession session({1024, 768}, Desktop::kOpenbox);
  constexpr x11_harness::Rgb kRed{255, 0, 0};
  const x11_harness::PlainWindow other(session.x(), {300, 200, 400, 300}, kRed);
  ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
    return TopLevelOf(session.x(), other.id()) != other.id() && Viewable(session.x(), other.id());
  })) << "Openbox did not show the other window";
  // Openbox restacks when it hands the focus to the new window, a moment after showing it.
  const bool covered = x11_harness::PollUntil(1s, [&] {
    const Image shot = session.Screenshot();
    return x11_harness::FindPixel(shot, shot.bounds(), x11_harness::Near(kRed, 3)).has_value();
  });
  EXPECT_FALSE(covered) << "the other window shows above the greeting";
}

}  // namespace
