#include "background_click.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "items_on_screen.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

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

Point WaitForBackgroundPoint(const x11_harness::ScreenLook& look) {
  std::optional<Point> found;
  x11_harness::PollUntil(kDrawTimeout, [&] { return (found = FindBackgroundPoint(look())).has_value(); });
  if (!found) throw std::runtime_error("no room on the background to click");
  return *found;
}

Point WaitForBackgroundPoint(GreetingSession& session) {
  return WaitForBackgroundPoint([&] { return session.Screenshot(); });
}

void ExpectEndsWithStatusZero(x11_harness::ChildProcess& greeting, const char* still_running) {
  const auto status = greeting.WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << still_running;
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
}

void ExpectEndsWithStatusZero(GreetingSession& session, const char* still_running) {
  ExpectEndsWithStatusZero(session.program(), still_running);
}

void ExpectEndsOnBackgroundClick(x11_harness::XConnection& x, const x11_harness::ScreenLook& look,
                                 x11_harness::ChildProcess& greeting) {
  x11_harness::Click(x, WaitForBackgroundPoint(look), x11_harness::Button::kLeft);
  ExpectEndsWithStatusZero(greeting, "a left click on the background did not end the greeting");
}

void ExpectEndsOnBackgroundClick(GreetingSession& session) {
  ExpectEndsOnBackgroundClick(session.x(), [&] { return session.Screenshot(); }, session.program());
}
