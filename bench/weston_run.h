#pragma once

#include <chrono>

#include "run_figures.h"

// Runs the greeting on a headless Weston of its own with Xwayland, the way it runs on a Wayland
// desktop, for `period` after it shows. Its X server is Xwayland, and Weston composites Xwayland's
// windows. Throws std::runtime_error if the greeting does not come up.
RunFigures MeasureGreetingOnWeston(ScreenSize size, std::chrono::seconds period);
