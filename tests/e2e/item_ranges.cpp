/*
 * Judges whether ink found in a screenshot lies where an item's corner can put it, by turning the
 * room the item keeps into a furthest corner and adding the ink's offset.
 */
#include "item_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>

// With an extent of 1280 and a room of 600 this gives 679; an extent no larger than the room gives
// 0 instead of a negative corner.
int Furthest(int extent, int room) { return std::max(extent - room - 1, 0); }

void ExpectInkInRange(const x11_harness::Image& shot, const x11_harness::Rect& ink, const ItemRange& range,
                      ScreenSize size, std::optional<int> whole_width) {
  const int furthest_left = Furthest(size.width, range.room_x), furthest_top = Furthest(size.height, range.room_y);
  // The clock can hide the item's first glyphs, so this limit may move right with the clock's
  // edge.
  EXPECT_LE(ink.left, LatestInkLeft(shot, ink.top, furthest_left + range.ink_offset_x)) << "the " << range.item << "'s ink covers " << ink;
  EXPECT_LE(ink.top, furthest_top + kInkOffsetY) << "the " << range.item << "'s ink covers " << ink;
  if (!whole_width) return;
  // Its ink ends a side bearing and its width right of its Left, or where the screen does.
  EXPECT_GE(ink.right(), std::min(*whole_width, size.width)) << "the " << range.item << "'s ink covers " << ink;
  EXPECT_LE(ink.right(), std::min(furthest_left + range.ink_offset_x + *whole_width, size.width))
      << "the " << range.item << "'s ink covers " << ink;
}

void ExpectSnowEntriesInRange(const std::vector<x11_harness::Rect>& entries, ScreenSize size) {
  // Without this, an empty list would pass, as the loop below would check nothing.
  EXPECT_FALSE(entries.empty()) << "no snow word came back into view";
  for (const x11_harness::Rect& word : entries)
    EXPECT_LE(word.left, Furthest(size.width, kSnowRoomX) + kInkOffsetX) << "a snow word came back at " << word;
}
