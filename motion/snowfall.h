#pragma once

#include <array>
#include <cstddef>

#include "base/item.h"
#include "base/random_source.h"
#include "base/window.h"

// How one snow word falls and comes back in.
struct Fall {
  int step;          // pixels per fast tick
  int reentry_top;   // the smallest Top it comes back in at, above the window; it may come up to 99 lower
  int reentry_room;  // it comes back in at a Left that leaves this much room on the right
};

inline constexpr std::size_t kSnowWords = 6;

// The six snow words, bottom to top.
inline constexpr std::array<Fall, kSnowWords> kSnowFalls{{
    {3, -200, 100},
    {1, -200, 100},
    {2, -200, 100},
    {5, -200, 100},
    {3, -200, 100},
    {2, -100, 150},
}};

// A word falls while its Top is above the window's height less this.
inline constexpr int kSnowFloor = 20;

// One fast tick of one word: it falls by its step, or, once it has reached the floor, comes back in
// above the top edge at a random column (Top drawn before Left). It never does both in one tick.
void FallOrComeBack(Item& word, const Fall& fall, const Window& window, RandomSource& random);
