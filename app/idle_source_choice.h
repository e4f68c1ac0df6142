#pragma once

#include <chrono>

#include "screensaver/idle_source.h"

// The idle signal of the desktop the --idle watcher runs on, the desktop's own where it offers one,
// with the session's claim that this watcher is its one, taken first.
IdleOpening OpenIdleSource(std::chrono::milliseconds without_input);
