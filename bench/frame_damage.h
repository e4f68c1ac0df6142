#pragma once

#include <chrono>
#include <string>

#include "x11/x_connection.h"

// What the X server reports damaged in a window, as a compositor hears of it, per fast tick of 10 ms.
struct DamagePerTick {
  double rectangles, pixels;
};

// Watches `window` on the X server `display_name` over `period` from a connection of its own, with
// the DAMAGE extension reporting every damaged rectangle as it comes. Throws std::runtime_error
// where the server has no DAMAGE.
DamagePerTick DamageOver(const std::string& display_name, x11_harness::XWindow window,
                         std::chrono::milliseconds period);
