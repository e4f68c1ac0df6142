/*
 * Finds the floor's crawler in a screenshot by grouping touching pixels of nearly the box colour
 * and returning the first group whose width and height match exactly.
 */
#include "floor_on_screen.h"

#include "floor_looks.h"
#include "x11/pixel_search.h"

std::optional<x11_harness::Rect> FloorCrawler(const x11_harness::Image& shot) {
  constexpr x11_harness::Rgb kBox{(kFloorBoxColour >> 16) & 0xff, (kFloorBoxColour >> 8) & 0xff, kFloorBoxColour & 0xff};
  constexpr BoxSize kCrawlerBox = kBoxSizes[kCrawler];
  constexpr int kTouching = 1;
  for (const x11_harness::Rect& box : x11_harness::PixelGroups(shot, shot.bounds(), x11_harness::Near(kBox, 3), kTouching))
    if (box.width == kCrawlerBox.width && box.height == kCrawlerBox.height) return box;
  return std::nullopt;
}
