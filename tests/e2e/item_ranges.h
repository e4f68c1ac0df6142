#pragma once

#include <optional>
#include <vector>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "x11/image.h"
#include "x11/x_connection.h"

// Where the slow timers put the greeting and the phrase on a screen: Left in 0 … width − room − 1
// and Top in 0 … height − room − 1, for the room the item keeps right of and below its corner
// whatever its text. A screen smaller than the room puts the corner at 0.
struct ItemRange {
  const char* item;
  int room_x, room_y;
  int ink_offset_x;  // how far right of its Left the item's ink may begin
};

inline constexpr ItemRange kGreetingRange{"greeting", 600, 30, kInkOffsetX};
inline constexpr ItemRange kPhraseRange{"phrase", 900, 330, kPhraseInkOffsetX};
// A snow word that comes back in gets a Left in 0 … width − this − 1; one of them keeps more room.
inline constexpr int kSnowRoomX = 100;

// The highest Left or Top a range reaches on a screen `extent` pixels across.
int Furthest(int extent, int room);

// Expects `ink`, the box round the item's ink over a few frames up to `shot`, to lie where the item
// can show on a screen of `size`. Given the width of the item's whole ink, also expects the ink to
// end where the item's range allows: an item placed left of the screen's edge shows less of itself.
void ExpectInkInRange(const x11_harness::Image& shot, const x11_harness::Rect& ink, const ItemRange& range,
                      ScreenSize size, std::optional<int> whole_width = std::nullopt);

// Expects the phrase to stand within its range on a screen of `size`, where it stands now. Where each
// item is a window of its own (`items`, bottom to top, from WaitForItemWindows), the phrase's window
// gives its corner, which the X server places whatever lies above it: the clock above the phrase can
// hide a short one whole. Its ink, where some shows, lies within that window, and some shows unless
// an item above stands over the window. In the portable room (`items` empty) only the phrase's ink
// tells, and only where some shows. Returns false where nothing told where the phrase stands.
bool ExpectPhraseInRange(GreetingSession& session, const std::vector<x11_harness::XWindow>& items, ScreenSize size);

// Expects `entries`, the snow words seen coming into view, to be some, each at a Left a word that
// comes back can get on a screen of `size`.
void ExpectSnowEntriesInRange(const std::vector<x11_harness::Rect>& entries, ScreenSize size);
