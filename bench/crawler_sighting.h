#pragma once

#include <optional>

#include "x11/image.h"

// The box round the rim crawler's inked pixels on a screenshot, or nullopt where it is not drawn.
std::optional<x11_harness::Rect> FindCrawler(const x11_harness::Image& screen);
