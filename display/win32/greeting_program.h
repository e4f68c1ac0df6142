#pragma once

#include <span>

#include "scene/timers.h"

// The greeting's main block on Windows: creates the window with `timers`, runs the loop until the
// program ends and returns the exit status. When the window cannot be created, or the loop cannot
// run, it says why in a box and returns 1.
int RunGreeting(std::span<const TimerLayout> timers);
