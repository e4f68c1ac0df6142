#pragma once

#include "base/item.h"
#include "base/random_source.h"
#include "base/window.h"

// The room an item keeps right of and below its top-left corner when it jumps, whatever its
// caption: fixed pixels, never scaled.
struct Room {
  int right, bottom;
};

inline constexpr Room kGreetingRoom{600, 30};
inline constexpr Room kPhraseRoom{900, 330};

// Puts the item at a random place that leaves `room` inside the window: Left first, then Top, each
// drawn from the window's size at that moment. Where the window is smaller than the room, the item
// goes to the edge.
void Jump(Item& item, Room room, const Window& window, RandomSource& random);
