#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "wayland_requests.h"
#include "x11/environment.h"

// An idle daemon that runs the screensaver, `watcher` (the greeting's --idle, or another daemon
// running --saver), started with `environment` on a Wayland desktop, its screensaver's requests
// logged by libwayland (WAYLAND_DEBUG=client, which the screensaver inherits): from the desktop's
// idle signal, stamped on libwayland's clock as `heard_idle` hears it, to the commit of the first
// whole frame on the last of `outputs` skies, in milliseconds, one per round; `input` ends each
// screensaver. Throws std::runtime_error when the watcher or its screensaver fails.
std::vector<double> IdleToFrameOnWayland(const std::vector<std::string>& watcher,
                                         x11_harness::Environment environment, std::size_t outputs,
                                         const std::function<LogStamp()>& heard_idle,
                                         const std::function<void()>& input);
