#pragma once

#include <wayland-client.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

// The compositor's socket: where it is, and the waits on it at start-up, each with an end. A
// compositor answers the first requests in milliseconds; one that takes the connection and then
// answers nothing, or whose queue of connections is full because it accepts none, would leave the
// greeting waiting for ever before it could say anything.

// How long the compositor has at start-up to take the connection and answer its round trips.
inline constexpr std::chrono::seconds kAnswerTime{3};

// The name the user knows the compositor by: WAYLAND_DISPLAY, or wayland-0 where it is unset.
std::string DisplayName();

// The compositor did not take the connection, or answer, before the deadline; what() says so in the
// words the user is told.
class NoAnswer : public std::runtime_error {
 public:
  NoAnswer();
};

// What the user is told where there is no compositor to connect to, or it refused the connection.
std::string CannotConnect();

// Where the compositor WAYLAND_DISPLAY names takes connections, as libwayland finds it: WAYLAND_DISPLAY
// where it is a whole path, else that name (wayland-0 where unset) in XDG_RUNTIME_DIR; nullopt where
// it is a name and XDG_RUNTIME_DIR is unset.
std::optional<std::string> CompositorSocket();

// The connection to that compositor, once its socket has taken it; nullptr where there is none or it
// refuses. Throws NoAnswer where its socket has not taken it by `deadline`. libwayland's own lines
// on the faults it meets are silenced: each user of the connection tells them in one of its own.
wl_display* ConnectBy(std::chrono::steady_clock::time_point deadline);

// As wl_display_roundtrip: true once the compositor has answered every request sent so far, false
// where the connection broke. Throws NoAnswer where it has not answered by `deadline`.
bool RoundTripBy(wl_display* display, std::chrono::steady_clock::time_point deadline);
