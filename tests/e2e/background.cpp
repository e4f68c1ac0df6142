#include "background.h"

#include "items_on_screen.h"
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

}  // namespace

std::optional<Point> FindBackgroundPoint(const Image& shot) {
  for (int y = kEdgeMargin; y < shot.height() - kEdgeMargin; y += kGridStep) {
    for (int x = kEdgeMargin; x < shot.width() - kEdgeMargin; x += kGridStep) {
      const Rect room{x - kClearSide, y - kClearAbove, 2 * kClearSide, kClearAbove + kClearBelow};
      if (!room.Intersects(kBlankPhraseBox) && !x11_harness::FindPixel(shot, room, IsNotSkyBlue)) return Point{x, y};
    }
  }
  return std::nullopt;
}
