#pragma once

#include <chrono>

#include "run_figures.h"

// Runs xsnow with its defaults on a fresh X server for `period` after it starts changing the screen.
// Throws std::runtime_error if it does not.
RunFigures MeasureXsnow(ScreenSize size, std::chrono::seconds period);
