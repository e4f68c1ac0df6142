#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/random_source.h"

// Runs the greeting inside a screensaver host's window `host` until the host ends it, by destroying
// the window, even as the greeting starts: then it ends with status 0. A window the greeting cannot
// stand in, or a display that is not X11, is one line on stderr and status 1.
int RunInHostWindow(Clock& clock, RandomSource& random, std::uint32_t host);
