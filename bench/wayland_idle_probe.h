#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "wayland_requests.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

// The bench's own ear on a Wayland desktop's idle signal, at the --idle watcher's idle time:
// ext-idle-notify's notification where the compositor offers it (sway 1.10), else KDE's idle
// timeout (sway 1.7). The compositor times it as it times the watcher's, from the same input.
class WaylandIdleProbe {
 public:
  // Connects to the compositor at `socket`, its whole path. Throws std::runtime_error when it
  // cannot, or the compositor offers neither idle signal.
  WaylandIdleProbe(const std::filesystem::path& socket, std::chrono::milliseconds idle_time);
  ~WaylandIdleProbe();
  WaylandIdleProbe(const WaylandIdleProbe&) = delete;
  WaylandIdleProbe& operator=(const WaylandIdleProbe&) = delete;

  // The stamp of the next idle signal, on libwayland's clock, taken as it is read. Throws
  // std::runtime_error when none comes within `timeout`, or the connection breaks.
  LogStamp WaitForIdle(std::chrono::milliseconds timeout);

  // What the listeners and the registry's handler set.
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* notifier = nullptr;
  org_kde_kwin_idle* kde_idle = nullptr;
  std::optional<LogStamp> idle_at;  // when the idle signal was read

 private:
  wl_display* display_;
  wl_registry* registry_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* kde_timeout_ = nullptr;
};
