#include "display/wayland/compositor_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using Deadline = std::chrono::steady_clock::time_point;

std::chrono::milliseconds LeftUntil(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

// Whether the socket is ready for `events`, or has failed, before the deadline. A failure is told by
// the call that follows.
bool ReadyBy(int fd, short events, Deadline deadline) {
  for (;;) {
    pollfd wanted{fd, events, 0};
    const int ready = poll(&wanted, 1, static_cast<int>(LeftUntil(deadline).count()));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return true;
  }
}

}  // namespace

std::string DisplayName() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display != nullptr && display[0] != '\0' ? display : "wayland-0";
}

NoAnswer::NoAnswer()
    : std::runtime_error("the Wayland display \"" + DisplayName() + "\" did not answer within " +
                         std::to_string(kAnswerTime.count()) + " seconds") {}

std::string CannotConnect() { return "cannot connect to the Wayland display \"" + DisplayName() + "\""; }

std::optional<std::string> CompositorSocket() {
  const std::string name = DisplayName();
  if (name.starts_with('/')) return name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return std::nullopt;
  return std::string(runtime) + "/" + name;
}

wl_display* ConnectBy(Deadline deadline) {
  // libwayland tells each fault in lines of its own, where a request it could not send (no file
  // descriptor left to pass a buffer's memory) ends the connection.
  wl_log_set_handler_client([](const char*, va_list) {});
  const std::optional<std::string> path = CompositorSocket();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (!path || path->size() >= sizeof address.sun_path) return nullptr;
  std::memcpy(address.sun_path, path->data(), path->size());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return nullptr;
  // A connect to a socket whose queue is full waits for room, for as long as the send timeout says;
  // none (zero) means for ever, so at least a millisecond.
  const auto left = std::max(LeftUntil(deadline), std::chrono::milliseconds(1));
  const timeval wait{static_cast<time_t>(left.count() / 1000), static_cast<suseconds_t>(left.count() % 1000 * 1000)};
  const timeval never{};
  const bool timed = setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) == 0;
  if (!timed || connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const bool full = timed && errno == EAGAIN;
    close(socket);
    if (full) throw NoAnswer();
    return nullptr;
  }
  // From here on libwayland has the socket as it would have made it itself.
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &never, sizeof never);
  return wl_display_connect_to_fd(socket);
}

// The loop libwayland asks of a program that waits in its own way: flush, announce the read, wait,
// read, dispatch; here each wait ends at the deadline.
bool RoundTripBy(wl_display* display, Deadline deadline) {
  static const wl_callback_listener kDone{
      [](void* answered, wl_callback*, std::uint32_t) { *static_cast<bool*>(answered) = true; },
  };
  bool answered = false;
  wl_callback* const done = wl_display_sync(display);
  if (done == nullptr) return false;
  struct Destroy {
    wl_callback* callback;
    ~Destroy() { wl_callback_destroy(callback); }
  } destroy{done};
  wl_callback_add_listener(done, &kDone, &answered);
  const int fd = wl_display_get_fd(display);
  while (!answered) {
    if (wl_display_flush(display) < 0) {
      if (errno != EAGAIN) return false;
      if (!ReadyBy(fd, POLLOUT, deadline)) throw NoAnswer();
      continue;
    }
    if (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
      continue;
    }
    if (!ReadyBy(fd, POLLIN, deadline)) {
      wl_display_cancel_read(display);
      throw NoAnswer();
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) return false;
  }
  return true;
}
