#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

#include "x11/x_connection.h"

namespace x11_harness {

// Notices when a process's top-level window appears. Create it before starting the process, so
// that the window cannot be mapped unseen.
class MapWatcher {
 public:
  explicit MapWatcher(XConnection& connection);
  ~MapWatcher();
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  // The viewable top-level window whose _NET_WM_PID is `pid`, or nullopt if none is mapped within
  // `timeout`.
  // A window manager's frame around it does not matter: the window itself is returned.
  std::optional<XWindow> WaitForWindowOf(pid_t pid, std::chrono::milliseconds timeout);

 private:
  XConnection& connection_;
};

}  // namespace x11_harness
