#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/image.h"

// A Wayland desktop of the test's own: a headless Weston with its desktop shell, drawing with
// pixman on one output of the given size, with a socket and runtime folder of its own, and with
// Xwayland where asked. Its screenshot protocol is on, so that tests can see what the output shows.
class WestonDesktop {
 public:
  enum class Xwayland { kOff, kOn };

  // Returns once Weston takes clients, and has made the X display where asked; throws
  // std::runtime_error when it does not within a few seconds.
  WestonDesktop(int width, int height, Xwayland xwayland);
  ~WestonDesktop();
  WestonDesktop(const WestonDesktop&) = delete;
  WestonDesktop& operator=(const WestonDesktop&) = delete;

  // What a program started on this desktop finds: WAYLAND_DISPLAY, XDG_RUNTIME_DIR,
  // XDG_SESSION_TYPE=wayland, and DISPLAY where Xwayland runs. No Qt platform is chosen.
  x11_harness::Environment Environment() const;
  // ":N" where Xwayland runs, else empty.
  const std::string& x_display() const { return x_display_; }
  pid_t pid() const { return weston_->pid(); }
  // Weston starts Xwayland when the first X client comes; nullopt until then.
  std::optional<pid_t> XwaylandPid() const;

  // What the output shows now, as weston-screenshooter saves it. Throws std::runtime_error when it
  // cannot take one.
  x11_harness::Image Screenshot() const;
  // Takes screenshots until `wanted` accepts one; nullopt if none does within `timeout`.
  std::optional<x11_harness::Image> WaitForScreenshot(std::chrono::milliseconds timeout,
                                                      const std::function<bool(const x11_harness::Image&)>& wanted) const;

 private:
  TempDir runtime_;
  TempDir screenshots_;
  std::unique_ptr<x11_harness::ChildProcess> weston_;
  std::string x_display_;
};
