#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The stamp libwayland writes at the head of each line it logs: CLOCK_REALTIME in microseconds, cut
// to 32 bits (it wraps every 71 minutes), printed as milliseconds, in libwayland 1.21 as in 1.23.
using LogStamp = std::uint32_t;
// The stamp a line logged now would bear.
LogStamp LogStampNow();
// Milliseconds from `from` to `to`, across a wrap of the stamp; negative where `to` came first.
double MillisecondsBetween(LogStamp from, LogStamp to);

// The first whole frame on each of the client's skies, the surfaces it gave a layer-shell or
// xdg-shell role, in `log` as above: the stamp of the first commit of that surface after the role's
// first configure with a buffer attached since, so that the compositor shows it. One stamp per sky
// that has shown, in the order their roles were asked for.
std::vector<LogStamp> FirstFramesOfSkies(const std::string& log);
