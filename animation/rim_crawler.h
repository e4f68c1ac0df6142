#pragma once

#include "scene/item.h"
#include "scene/window.h"

// Moves the crawler one pixel clockwise along the rim: right along the top edge, down the right
// leg, left along the bottom leg, up the left edge. Each rule sees what the rules before it did.
void CrawlRim(Item& crawler, const Window& window);
