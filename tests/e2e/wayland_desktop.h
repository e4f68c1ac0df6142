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

// A Wayland desktop of the test's own: a headless compositor with a socket and runtime folder of its
// own, Xwayland where it runs, and a way to see what its output shows. Each compositor is a class
// of its own below this one.
class WaylandDesktop {
 public:
  virtual ~WaylandDesktop();
  WaylandDesktop(const WaylandDesktop&) = delete;
  WaylandDesktop& operator=(const WaylandDesktop&) = delete;

  // What a program started on this desktop finds: WAYLAND_DISPLAY, the socket's whole path,
  // XDG_RUNTIME_DIR, a folder of the program's own user as on a real desktop, where the compositor
  // may run as another, XDG_SESSION_TYPE=wayland, and DISPLAY where Xwayland runs, with XAUTHORITY
  // where that Xwayland lets in only the clients that show its cookie. No Qt platform is chosen,
  // and no session bus: a desktop that has one gives it.
  x11_harness::Environment Environment() const;
  // The compositor's socket, its whole path, as WAYLAND_DISPLAY names it.
  std::filesystem::path socket() const { return runtime_.path() / socket_; }
  // ":N" where Xwayland runs, else empty.
  const std::string& x_display() const { return x_display_; }
  // The compositor's process.
  pid_t pid() const { return compositor_->pid(); }
  // The compositor's Xwayland, which stays in its process group; nullopt while none runs.
  std::optional<pid_t> XwaylandPid() const;

  // What the output shows now. Throws std::runtime_error when it cannot take a screenshot.
  virtual x11_harness::Image Screenshot() const = 0;
  // Takes screenshots until `wanted` accepts one; nullopt if none does within `timeout`.
  std::optional<x11_harness::Image> WaitForScreenshot(std::chrono::milliseconds timeout,
                                                      const std::function<bool(const x11_harness::Image&)>& wanted) const;

 protected:
  WaylandDesktop() = default;

  // Where the compositor makes its socket; the derived class starts it there.
  const std::filesystem::path& runtime_dir() const { return runtime_.path(); }
  // Once the compositor takes clients on `socket` in the runtime folder, and runs Xwayland on
  // `x_display` where it does (else empty), whose cookie, if it asks for one, is in `xauthority`.
  void Started(std::unique_ptr<x11_harness::ChildProcess> compositor, std::string socket, std::string x_display,
               std::string xauthority = "");
  // A pointer on the desktop from now on, as a mouse plugged in, for a desktop whose seat has none
  // of its own: its clients then have a pointer from their start, which wayland_harness::Pointer
  // moves and presses. Call it after Started, before any client; it needs the compositor to offer
  // the tests' input program a way to make one. Throws std::runtime_error when it cannot.
  void PlugInPointer();

 private:
  TempDir runtime_;
  TempDir clients_runtime_;
  std::unique_ptr<x11_harness::ChildProcess> compositor_;
  std::unique_ptr<x11_harness::ChildProcess> pointer_;
  std::string socket_;
  std::string x_display_;
  std::string xauthority_;
};

// Whether the greeting that runs as `pid` shows itself through its own Wayland room: Qt runs there
// without a display, and neither Qt's Wayland plugin nor its X11 one is loaded.
bool InTheWaylandRoom(pid_t pid);
// Whether the greeting that runs as `pid` runs on Qt's X11 platform, as it does through Xwayland.
bool OnQtsX11Platform(pid_t pid);

// The picture in the image file at `path`, as a screenshot tool saves it. Throws std::runtime_error
// when the file holds none.
x11_harness::Image ReadScreenshot(const std::filesystem::path& path);
