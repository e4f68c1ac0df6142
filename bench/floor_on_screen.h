#pragma once

#include <optional>

#include "x11/image.h"

// Where the floor's crawler shows in `shot`: the one white box of the crawler's size. nullopt where
// it does not show apart from the snow words' boxes, as while one of them crosses it.
std::optional<x11_harness::Rect> FloorCrawler(const x11_harness::Image& shot);
