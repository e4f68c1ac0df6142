#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/environment.h"

// KDE's desktop of the test's own: KWin as a Wayland compositor drawing into memory (--virtual) on
// one output of the given size, with Xwayland, a session bus, a socket, a runtime folder and a home
// of its own, so that it neither reads nor writes the user's settings. KWin shows no other program
// what its output shows, so there is no screenshot.
class KwinDesktop {
 public:
  // Returns once KWin manages Xwayland's windows; throws std::runtime_error when it does not within
  // a few seconds.
  KwinDesktop(int width, int height);
  ~KwinDesktop();
  KwinDesktop(const KwinDesktop&) = delete;
  KwinDesktop& operator=(const KwinDesktop&) = delete;

  // What a program started on this desktop finds: WAYLAND_DISPLAY, XDG_RUNTIME_DIR,
  // XDG_SESSION_TYPE=wayland and DISPLAY. No Qt platform is chosen.
  x11_harness::Environment Environment() const;
  // Xwayland's ":N".
  const std::string& x_display() const { return x_display_; }
  std::optional<pid_t> XwaylandPid() const;

 private:
  TempDir runtime_;
  TempDir home_;
  std::unique_ptr<x11_harness::ChildProcess> session_;  // the session bus, with KWin in it
  std::string x_display_;
};
