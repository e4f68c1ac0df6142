/*
 * Searches a picture for pixels that pass a test and reports them as counts, points or boxes. The
 * area is first clipped to the image; ForEachMatch then hands each match to a small visitor, which
 * collects what its search needs and returns false to stop early. Comparing two images has a loop
 * of its own, since a test sees only one pixel.
 */
#include "x11/pixel_search.h"

#include <algorithm>
#include <cstdlib>

namespace x11_harness {

namespace {

Rect ClipTo(const Image& image, const Rect& area) {
  const int left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int right = std::min(area.right(), image.width()), bottom = std::min(area.bottom(), image.height());
  // An area off the image gets size 0, not a negative one: left 120 and width 10 on an image 100
  // wide give right 100 and width 0.
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Calls `visit` with every matching pixel in reading order until it returns false.
template <typename Visit>
void ForEachMatch(const Image& image, const Rect& area, const PixelTest& test, Visit visit) {
  const Rect clipped = ClipTo(image, area);
  for (int y = clipped.top; y < clipped.bottom(); ++y)
    for (int x = clipped.left; x < clipped.right(); ++x)
      if (test(image.At(x, y)) && !visit(Point{x, y})) return;
}

Rect Including(const std::optional<Rect>& box, Point point) {
  const Rect pixel{point.x, point.y, 1, 1};
  // No box yet is kept apart from an empty one, as a union with a rectangle at the origin would
  // stretch the result to it.
  return box ? Union(*box, pixel) : pixel;
}

}  // namespace

PixelTest Near(Rgb colour, int tolerance) {
  return [colour, tolerance](Rgb pixel) {
    // The channels are promoted to int before the subtraction, so 10 minus 200 is -190 and does
    // not wrap.
    return std::abs(pixel.red - colour.red) <= tolerance && std::abs(pixel.green - colour.green) <= tolerance &&
           std::abs(pixel.blue - colour.blue) <= tolerance;
  };
}

int CountPixels(const Image& image, const Rect& area, const PixelTest& test) {
  int count = 0;
  // The count is above 0 after each increment, so the visitor never stops the search.
  ForEachMatch(image, area, test, [&](Point) { return ++count > 0; });
  return count;
}

int CountChangedPixels(const Image& before, const Image& after, const Rect& area) {
  const Rect clipped = ClipTo(before, area);
  int changed = 0;
  for (int y = clipped.top; y < clipped.bottom(); ++y)
    for (int x = clipped.left; x < clipped.right(); ++x)
      if (before.At(x, y) != after.At(x, y)) ++changed;
  return changed;
}

std::optional<Point> FindPixel(const Image& image, const Rect& area, const PixelTest& test) {
  std::optional<Point> found;
  ForEachMatch(image, area, test, [&](Point point) {
    found = point;
    return false;
  });
  return found;
}

std::vector<Point> FindPixels(const Image& image, const Rect& area, const PixelTest& test) {
  std::vector<Point> found;
  ForEachMatch(image, area, test, [&](Point point) {
    found.push_back(point);
    return true;
  });
  return found;
}

std::optional<Rect> BoundingBox(const Image& image, const Rect& area, const PixelTest& test) {
  std::optional<Rect> box;
  ForEachMatch(image, area, test, [&](Point point) {
    box = Including(box, point);
    return true;
  });
  return box;
}

// A flood fill: each match not yet grouped starts a group, which grows by the matches within the
// gap of any member. With gap 2, matches at x 0, 2 and 5 of one row give two boxes, 0 to 2 and 5
// alone. Groups come in the reading order of their first pixels.
std::vector<Rect> PixelGroups(const Image& image, const Rect& area, const PixelTest& test, int gap) {
  const Rect clipped = ClipTo(image, area);
  // -1: not matching; 0: matching, not grouped yet; 1: grouped.
  std::vector<int> state(static_cast<std::size_t>(clipped.width * clipped.height), -1);
  // The states cover only the clipped area, so image coordinates are shifted by its corner.
  const auto at = [&](int x, int y) -> int& {
    return state[static_cast<std::size_t>((y - clipped.top) * clipped.width + (x - clipped.left))];
  };
  // The assignment yields 0, so the comparison is true and the marking runs to the last match.
  ForEachMatch(image, clipped, test, [&](Point point) { return (at(point.x, point.y) = 0) == 0; });

  std::vector<Rect> groups;
  ForEachMatch(image, clipped, test, [&](Point start) {
    if (at(start.x, start.y) != 0) return true;
    at(start.x, start.y) = 1;
    std::optional<Rect> box;
    std::vector<Point> pending{start};
    while (!pending.empty()) {
      const Point point = pending.back();
      pending.pop_back();
      box = Including(box, point);
      for (int y = std::max(point.y - gap, clipped.top); y < std::min(point.y + gap + 1, clipped.bottom()); ++y)
        for (int x = std::max(point.x - gap, clipped.left); x < std::min(point.x + gap + 1, clipped.right()); ++x)
          if (at(x, y) == 0) {
            // Marked when pushed, not when popped, so that a pixel near several members is queued
            // only once.
            at(x, y) = 1;
            pending.push_back({x, y});
          }
    }
    groups.push_back(*box);
    return true;
  });
  return groups;
}

}  // namespace x11_harness
