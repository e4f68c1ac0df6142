#pragma once

#include <chrono>

#include "run_figures.h"

// Runs the greeting on a fresh X server for `period` after its window is up and the crawler drawn.
// Throws std::runtime_error if it does not come up or the crawler cannot be followed.
RunFigures MeasureGreeting(ScreenSize size, std::chrono::seconds period);

// The time from exec to the greeting's window being mapped, on a fresh X server.
double MillisecondsToMap(ScreenSize size);
