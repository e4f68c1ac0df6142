#pragma once

#include <chrono>

#include "run_figures.h"

// Clients the greeting is measured against, each on a fresh X server of its own for `period` after
// it starts changing the screen. Each throws std::runtime_error if it does not.

// xsnow, Debian's desktop snow, with its defaults.
RunFigures MeasureXsnow(ScreenSize size, std::chrono::seconds period);

// The floor: raw xcb making the greeting's seven moves a tick, no toolkit, no text.
RunFigures MeasureFloor(ScreenSize size, std::chrono::seconds period);
