#include "background_click.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "items_on_screen.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"

using x11_harness::Image;
using x11_harness::Point;
using x11_harness::Rect;

namespace {

// Item boxes are a little larger than their ink, and snow falls up to 5 pixels a tick, so the room
// must be clear well above the point. The crawler runs along the edges.
constexpr int kClearSide = 50, kClearAbove = 160, kClearBelow = 30;
constexpr int kEdgeMargin = 40;
constexpr int kGridStep = 20;

bool IsNotSkyBlue(x11_harness::Rgb colour) { return !IsSkyBlue(colour); }

// A point on the bare background that no item covers now or can reach within the next few ticks;
// nullopt if the screen has no such room.
std::optional<Point> FindBackgroundPoint(const Image& shot) {
  for (int y = kEdgeMargin; y < shot.height() - kEdgeMargin; y += kGridStep) {
    for (int x = kEdgeMargin; x < shot.width() - kEdgeMargin; x += kGridStep) {
      const Rect room{x - kClearSide, y - kClearAbove, 2 * kClearSide, kClearAbove + kClearBelow};
      if (!room.Intersects(kBlankPhraseBox) && !x11_harness::FindPixel(shot, room, IsNotSkyBlue)) return Point{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace

Point WaitForBackgroundPoint(GreetingSession& session) {
  std::optional<Point> found;
  session.WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return (found = FindBackgroundPoint(shot)).has_value();
  });
  if (!found) throw std::runtime_error("no room on the background to click");
  return *found;
}

void ExpectEndsWithStatusZero(GreetingSession& session, const char* still_running) {
  const auto status = session.program().WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << still_running;
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
}

void ExpectEndsOnBackgroundClick(GreetingSession& session) {
  x11_harness::Click(session.x(), WaitForBackgroundPoint(session), x11_harness::Button::kLeft);
  ExpectEndsWithStatusZero(session, "a left click on the background did not end the greeting");
}
