#pragma once

#include <chrono>

#include "x11/image.h"

// Counts fast ticks from outside: the crawler moves one pixel along the rim per tick, except at the
// top-right, bottom-right and bottom-left corners, where one tick turns it and moves it two pixels.
//
// `from` and `to` are the same point of the crawler's glyph (its top-left inked pixel) in two
// screenshots of a `width` × `height` screen. The glyph sits at a fixed place in the crawler's box,
// so its moves are the box's. The sightings must be less than two corners apart; two corners apart
// (opposite edges) throws std::runtime_error.
int TicksBetween(x11_harness::Point from, x11_harness::Point to, int width, int height);

// Where the crawler was seen: the box round its ink, or the floor's box, and when the screenshot
// was asked for.
struct CrawlerSighting {
  std::chrono::steady_clock::time_point at;
  x11_harness::Rect box;
};

// The fast ticks a second between two sightings on a `width` × `height` screen, as TicksBetween
// counts them. Throws std::runtime_error where the box changed size between them, or as
// TicksBetween does.
double TicksPerSecond(const CrawlerSighting& first, const CrawlerSighting& last, int width, int height);
