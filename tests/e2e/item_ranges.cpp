/*
 * Works out the furthest corner an item may have on a screen and holds the ink and windows seen
 * there against it. The checks share Furthest, and add an ink offset where they measure ink, which
 * starts right of or below the item's corner. Misses are recorded as non-fatal failures, so a test
 * runs on after them.
 */
#include "item_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "item_windows.h"
#include "sightings.h"
#include "x11/poll_until.h"

using x11_harness::Rect;

// For example, a room of 600 on 1920 pixels gives 1920 − 600 − 1 = 1319, while a room of 900 on
// 800 pixels gives −101, which becomes 0.
int Furthest(int extent, int room) { return std::max(extent - room - 1, 0); }

void ExpectInkInRange(const x11_harness::Image& shot, const x11_harness::Rect& ink, const ItemRange& range,
                      ScreenSize size, std::optional<int> whole_width) {
  const int furthest_left = Furthest(size.width, range.room_x), furthest_top = Furthest(size.height, range.room_y);
  EXPECT_LE(ink.left, LatestInkLeft(shot, ink.top, furthest_left + range.ink_offset_x)) << "the " << range.item << "'s ink covers " << ink;
  EXPECT_LE(ink.top, furthest_top + kInkOffsetY) << "the " << range.item << "'s ink covers " << ink;
  if (!whole_width) return;
  // Its ink ends a side bearing and its width right of its Left, or where the screen does.
  EXPECT_GE(ink.right(), std::min(*whole_width, size.width)) << "the " << range.item << "'s ink covers " << ink;
  // With a greeting 400 wide on a 1920 screen, the ink may end at 1319 + 400 = 1719 plus the ink
  // offset, or at 1920 if that is less.
  EXPECT_LE(ink.right(), std::min(furthest_left + range.ink_offset_x + *whole_width, size.width))
      << "the " << range.item << "'s ink covers " << ink;
}

bool ExpectPhraseInRange(GreetingSession& session, const std::vector<x11_harness::XWindow>& items, ScreenSize size) {
  if (items.empty()) {
    const auto ink = InkBox(session, IsPhraseInk);
    if (ink) ExpectInkInRange(session.Screenshot(), *ink, kPhraseRange, size);
    // No ink is no failure here: false leaves it to the caller to look again or give up.
    return ink.has_value();
  }
  // The phrase moves every 6 s: its ink is read between two reads of the windows that find it at
  // one place. The items above it move meanwhile, each within the box round where it was and is.
  constexpr Rect kScreenCorner{0, 0, 0, 0};
  std::vector<std::optional<Rect>> before, after;
  std::optional<Rect> ink;
  const bool still = x11_harness::PollUntil(kDrawTimeout, [&] {
    before = BoxesIn(session.x(), items, kScreenCorner);
    ink = InkBox(session, IsPhraseInk);
    after = BoxesIn(session.x(), items, kScreenCorner);
    // Two missing boxes would compare equal, so the first test keeps a window that is gone from
    // passing as one that stood still.
    return before[kPhraseWindow] && before[kPhraseWindow] == after[kPhraseWindow];
  });
  EXPECT_TRUE(still) << "the phrase's window went, or never stood still while the test looked";
  // True although it failed: the failure is already recorded, and false is kept for finding
  // nothing to judge by.
  if (!still) return true;
  // The window's corner is the item's own, so no ink offset is added: on 1920 by 1080 its left may
  // be 0 to 1019 and its top 0 to 749.
  const Rect phrase = *after[kPhraseWindow];
  EXPECT_GE(phrase.left, 0) << "the phrase's window covers " << phrase;
  EXPECT_LE(phrase.left, Furthest(size.width, kPhraseRange.room_x)) << "the phrase's window covers " << phrase;
  EXPECT_GE(phrase.top, 0) << "the phrase's window covers " << phrase;
  EXPECT_LE(phrase.top, Furthest(size.height, kPhraseRange.room_y)) << "the phrase's window covers " << phrase;
  if (ink) {
    EXPECT_TRUE(phrase.Contains(*ink)) << "the phrase's ink covers " << *ink << ", its window " << phrase;
    return true;
  }
  bool covered = false;
  // Items run from bottom to top, so those after the phrase lie above it. One whose box is missing
  // from either read counts as covering, since where it stood is unknown.
  for (std::size_t above = kPhraseWindow + 1; above < items.size(); ++above)
    covered = covered || !before[above] || !after[above] || Union(*before[above], *after[above]).Intersects(phrase);
  EXPECT_TRUE(covered) << "no ink of the phrase shows in its window at " << phrase << ", and no item stands above it";
  return true;
}

void ExpectSnowEntriesInRange(const std::vector<x11_harness::Rect>& entries, ScreenSize size) {
  // Without this an empty list would pass, as the loop below would check nothing.
  EXPECT_FALSE(entries.empty()) << "no snow word came back into view";
  for (const x11_harness::Rect& word : entries)
    EXPECT_LE(word.left, Furthest(size.width, kSnowRoomX) + kInkOffsetX) << "a snow word came back at " << word;
}
