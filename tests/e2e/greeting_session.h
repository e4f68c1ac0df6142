#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/image.h"
#include "x11/window_manager.h"
#include "x11/x_connection.h"
#include "x11/xvfb_server.h"

struct ScreenSize {
  int width, height;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

enum class Desktop { kBareServer, kOpenbox };

// For test names and messages.
void PrintTo(const ScreenSize& size, std::ostream* out);
void PrintTo(Desktop desktop, std::ostream* out);

// How a session starts the server and the greeting; the defaults give a bare server and the
// greeting as a user starts it.
struct SessionSetup {
  Desktop desktop = Desktop::kBareServer;
  // Xvfb's screen cannot grow past the size the server starts with, so a test that grows the screen
  // starts the server this large and sets the smaller size before the greeting starts.
  std::optional<ScreenSize> largest_screen;
  // The screen's depth. By default the depth in GREETING_SCREEN_DEPTH, or 24: the end-to-end tests
  // run once on a 24-bit TrueColor screen, where the greeting takes the room the X server composites,
  // and once on a 30-bit screen, where it takes the portable room.
  std::optional<int> screen_depth;
  // The desktop's pixel density (Xft.dpi), where it sets one.
  std::optional<int> desktop_dpi;
  // The greeting, or a tool that runs it in its own process, such as strace -D.
  std::vector<std::string> command{GREETING_BINARY};
  // The session sets DISPLAY and QT_QPA_PLATFORM in it.
  x11_harness::Environment environment;
};

// How long the greeting may take to draw what a test waits for, on a busy machine.
inline constexpr std::chrono::milliseconds kDrawTimeout = std::chrono::seconds(10);
// How long it may take to end once a person or a window manager asks it to.
inline constexpr std::chrono::milliseconds kExitTimeout = std::chrono::seconds(5);
// How long its window may take to cover the screen, after the start or a change of size.
inline constexpr std::chrono::milliseconds kCoverTimeout = std::chrono::seconds(5);

// Xvfb cannot grow past its start size, so tests that change the screen's size start the server
// this large, as large as any screen they change to.
inline constexpr ScreenSize kLargestScreen{1920, 1080};

// The greeting running on an X server of its own, so that tests can run side by side.
class GreetingSession {
 public:
  // Starts the server, Openbox if asked, then the greeting; returns as soon as the greeting's window
  // is mapped. Throws std::runtime_error if any of them fails to come up.
  explicit GreetingSession(ScreenSize size, Desktop desktop = Desktop::kBareServer);
  GreetingSession(ScreenSize size, SessionSetup setup);

  const std::string& display_name() const { return server_.display_name(); }
  pid_t server_pid() const { return server_.pid(); }
  // The depth of the server's screen, by which the greeting picks its room.
  int screen_depth() const { return screen_depth_; }
  x11_harness::XConnection& x() { return connection_; }
  x11_harness::ChildProcess& program() { return *program_; }
  x11_harness::XWindow window() const { return window_; }
  // Just before the greeting was started, and when its window was first seen mapped; the program's
  // timers were started in between.
  std::chrono::steady_clock::time_point started_at() const { return started_at_; }
  std::chrono::steady_clock::time_point shown_at() const { return shown_at_; }

  x11_harness::Image Screenshot();
  // Takes screenshots until `wanted` accepts one; nullopt if none does within `timeout`.
  std::optional<x11_harness::Image> WaitForScreenshot(std::chrono::milliseconds timeout,
                                                      const std::function<bool(const x11_harness::Image&)>& wanted);
  // True if the greeting is still running once `period` has passed.
  bool RunsFor(std::chrono::milliseconds period);
  // Switches the screen to `size`, as a user does with xrandr; returns once the server has. Switches
  // it on again if it was off.
  void SetScreenSize(ScreenSize size);
  // Switches the screen's output off, as when a monitor is turned off; the screen keeps its size.
  void SwitchScreenOff();
  // Waits until the window covers the whole screen as it is now, and nothing more; false if it does
  // not within `timeout`.
  bool WaitUntilWindowCoversScreen(std::chrono::milliseconds timeout);

 private:
  int screen_depth_;
  x11_harness::XvfbServer server_;
  x11_harness::XConnection connection_;
  std::optional<x11_harness::WindowManager> window_manager_;
  std::unique_ptr<x11_harness::ChildProcess> program_;  // declared last, so it is stopped first
  x11_harness::XWindow window_ = 0;
  std::chrono::steady_clock::time_point started_at_, shown_at_;
};
