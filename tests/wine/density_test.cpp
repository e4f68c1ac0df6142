// On a denser screen the greeting for Windows grows its layout with the density, as the Linux
// build does: Windows tells it the density through its per-monitor awareness.
#include <gtest/gtest.h>

#include "sightings.h"
#include "wine_session.h"

namespace {

constexpr ScreenSize kScreen{1920, 1080};

std::optional<x11_harness::Rect> WholeGreeting(int dpi) {
  WineSession session(kScreen, UnderWine(WINDOWS_GREETING, dpi));
  const auto greeting = WaitForWholeGreeting(*session, kDrawTimeout, dpi);
  if (!greeting) return std::nullopt;
  return greeting->box;
}

TEST(WineDensity, GreetingIsTwiceAsLargeAtTwiceTheDensity) {
  const auto normal = WholeGreeting(kWindowsDpi);
  const auto dense = WholeGreeting(2 * kWindowsDpi);
  ASSERT_TRUE(normal && dense) << "the greeting was never seen whole";
  EXPECT_NEAR(dense->width, 2 * normal->width, normal->width / 10) << *normal << " grew to " << *dense;
  EXPECT_NEAR(dense->height, 2 * normal->height, normal->height / 10) << *normal << " grew to " << *dense;
}

}  // namespace
