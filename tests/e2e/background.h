#pragma once

#include <optional>

#include "x11/image.h"

// A point on the bare background that no item covers now or can reach within the next few ticks,
// for clicks that must land on the background; nullopt if the screen has no such room.
std::optional<x11_harness::Point> FindBackgroundPoint(const x11_harness::Image& shot);
