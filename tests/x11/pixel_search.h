#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "x11/image.h"

namespace x11_harness {

using PixelTest = std::function<bool(Rgb)>;

// Every channel within `tolerance` of `colour`'s.
PixelTest Near(Rgb colour, int tolerance);

// The searches look at the part of `area` that lies on the image.

int CountPixels(const Image& image, const Rect& area, const PixelTest& test);
// The first matching pixel in reading order: rows top to bottom, each left to right.
std::optional<Point> FindPixel(const Image& image, const Rect& area, const PixelTest& test);
// Every matching pixel, in reading order.
std::vector<Point> FindPixels(const Image& image, const Rect& area, const PixelTest& test);
// How many pixels of `area` differ between two images of the same size, such as two shots of one
// screen.
int CountChangedPixels(const Image& before, const Image& after, const Rect& area);
// The smallest rectangle holding every matching pixel.
std::optional<Rect> BoundingBox(const Image& image, const Rect& area, const PixelTest& test);
// The bounding boxes of groups of matching pixels, where a pixel joins a group when it lies within
// `gap` pixels of one of its members horizontally and vertically. With a gap wider than the space
// between letters, each group is a word or a line of text.
std::vector<Rect> PixelGroups(const Image& image, const Rect& area, const PixelTest& test, int gap);

}  // namespace x11_harness
