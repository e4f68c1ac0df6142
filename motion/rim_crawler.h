#pragma once

#include "base/item.h"
#include "base/window.h"

// The right and bottom legs run this far in from the right and bottom edges.
inline constexpr int kRimInset = 15;

// Moves the crawler one pixel clockwise along the rim: right along the top edge, down the right
// leg, left along the bottom leg, up the left edge. Each rule sees what the rules before it did.
void CrawlRim(Item& crawler, const Window& window);
