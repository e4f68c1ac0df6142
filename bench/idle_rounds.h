#pragma once

#include <functional>
#include <vector>

#include "x11/child_process.h"

// What every desktop's figures of --idle share: the idle time the watcher waits for, and the rounds.

// The watcher's idle time, as its command line gives it.
inline constexpr int kIdleSeconds = 2;

// Measures idle periods of the --idle watcher just started as `watcher`, beside a probe of the
// bench's own that has begun to wait for the same idle time: each round `idle_to_frame` gives the
// milliseconds from the desktop's idle signal to the screensaver's first whole frame on every
// output, and `input` ends that screensaver, which begins the next period, the round ending once
// the watcher's child has gone. Returns the milliseconds of every round but the first, which only
// begins them. Throws std::runtime_error when the watcher ends or its screensaver fails.
std::vector<double> IdleRounds(x11_harness::ChildProcess& watcher, const std::function<double()>& idle_to_frame,
                               const std::function<void()>& input);
