#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/random_source.h"

// Hosts end their modules with SIGTERM, at any moment, start-up included, and some wait for them
// without a time limit: from this call on the signal ends the greeting at once with status 0.
// Called first thing when the greeting is a screensaver host's module.
void EndAtOnceWhenTheHostEndsIt();

// Runs the greeting inside a screensaver host's window `host` until the host ends it, by destroying
// the window, even as the greeting starts: then it ends with status 0. A window the greeting cannot
// stand in, or a display that is not X11, is one line on stderr and status 1.
int RunInHostWindow(Clock& clock, RandomSource& random, std::uint32_t host);
