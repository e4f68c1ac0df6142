#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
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
  // The moves of the greeting's phrase, which stands on its sky as the second of its subsurfaces:
  // each a new place, which the sky's next commit shows, whether any other item hides it there or not.
  std::size_t phrase_moves;
};

// Counts what `client`, started with WAYLAND_DEBUG=client, sends while `during` runs.
RequestsSent RequestsWhile(const x11_harness::ChildProcess& client, const std::function<void()>& during);
// The same from now for `span`.
RequestsSent RequestsOver(const x11_harness::ChildProcess& client, std::chrono::milliseconds span);

// The same, in `log`: whole lines only.
RequestsSent CountRequests(const std::string& log);
