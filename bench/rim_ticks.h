#pragma once

#include "x11/image.h"

// Counts fast ticks from outside: the crawler moves one pixel along the rim per tick, except at the
// top-right, bottom-right and bottom-left corners, where one tick turns it and moves it two pixels.
//
// `from` and `to` are the same point of the crawler's glyph (its top-left inked pixel) in two
// screenshots of a `width` × `height` screen. The glyph sits at a fixed place in the crawler's box,
// so its moves are the box's. The sightings must be less than two corners apart; two corners apart
// (opposite edges) throws std::runtime_error.
int TicksBetween(x11_harness::Point from, x11_harness::Point to, int width, int height);
