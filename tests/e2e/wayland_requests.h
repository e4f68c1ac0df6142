#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "x11/child_process.h"

// What a client sends its compositor, read from the log libwayland writes on its stderr under
// WAYLAND_DEBUG=client, a line a request.

// The environment entry that has a client log its requests.
inline constexpr const char* kLogRequests = "WAYLAND_DEBUG";

// The requests a client logged over a span of time.
struct RequestsSent {
  std::size_t all;          // every request of every object
  std::size_t sky_commits;  // the commits of the surfaces it gave a layer-shell role
  std::size_t sky_frames;   // the frame callbacks of those surfaces that the compositor said done
};

// Counts what `client`, started with WAYLAND_DEBUG=client, sends from now for `span`.
RequestsSent RequestsOver(const x11_harness::ChildProcess& client, std::chrono::milliseconds span);

// The same, in `log`: whole lines only.
RequestsSent CountRequests(const std::string& log);
