#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "x11/child_process.h"
#include "x11/environment.h"

// The greeting as an idle daemon of its own (--idle) on a desktop of a test's own, and what the
// test sees of it there, the same on every desktop: each desktop's tests tell how they look at it.

// The watcher's idle time, in seconds as the command line gives it.
inline constexpr int kIdleSeconds = 3;
inline constexpr std::chrono::seconds kIdleTime{kIdleSeconds};

// Whether the desktop looks as the test asks within the time given: covered by the screensaver,
// or showing only what it showed before.
using DesktopLook = std::function<bool(std::chrono::milliseconds within)>;

// The watcher started on the desktop `environment` names, with --idle kIdleSeconds.
x11_harness::ChildProcess StartIdleWatcher(const x11_harness::Environment& environment,
                                           const x11_harness::SignalsAtStart& at_start = {});

// Waits until the watcher waits for the desktop in its one wait, with no end: its idle source is
// open and whatever it says on start is said. False where it does not within a few seconds.
bool WaitUntilItWaits(const x11_harness::ChildProcess& watcher);

// The processes the watcher runs now.
std::vector<pid_t> ChildrenOf(const x11_harness::ChildProcess& watcher);

// Waits until `covered`, kIdleTime after `last_input` at the earliest, and expects the watcher's
// one child to be the greeting run as --saver; its pid.
std::optional<pid_t> WaitUntilItShows(const x11_harness::ChildProcess& watcher,
                                      std::chrono::steady_clock::time_point last_input, const DesktopLook& covered);

// Waits until the screensaver has gone: the watcher has no child, `uncovered` holds, and the
// watcher runs on.
void WaitUntilItHasGone(x11_harness::ChildProcess& watcher, const DesktopLook& uncovered);

// Expects the watcher to start no screensaver for `time` while `each_second` is done once a second,
// as typing now and then, and the desktop to show only what it showed before.
void ExpectNothingShowsFor(const x11_harness::ChildProcess& watcher, std::chrono::seconds time,
                           const std::function<void()>& each_second, const DesktopLook& uncovered);
