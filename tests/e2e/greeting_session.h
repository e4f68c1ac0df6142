#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "x11/child_process.h"
#include "x11/image.h"
#include "x11/window_manager.h"
#include "x11/x_connection.h"
#include "x11/xvfb_server.h"

struct ScreenSize {
  int width, height;
};

enum class Desktop { kBareServer, kOpenbox };

// For test names and messages.
void PrintTo(const ScreenSize& size, std::ostream* out);
void PrintTo(Desktop desktop, std::ostream* out);

// How long the greeting may take to draw what a test waits for, on a busy machine.
inline constexpr std::chrono::milliseconds kDrawTimeout = std::chrono::seconds(10);

// The greeting running on an X server of its own, so that tests can run side by side.
class GreetingSession {
 public:
  // Starts the server, Openbox if asked, then the greeting; returns as soon as the greeting's window
  // is mapped. Throws std::runtime_error if any of them fails to come up.
  explicit GreetingSession(ScreenSize size, Desktop desktop = Desktop::kBareServer);

  x11_harness::XConnection& x() { return connection_; }
  x11_harness::ChildProcess& program() { return *program_; }
  x11_harness::XWindow window() const { return window_; }
  // When the window was first seen mapped; the program's timers were started before that.
  std::chrono::steady_clock::time_point shown_at() const { return shown_at_; }

  x11_harness::Image Screenshot();
  // Takes screenshots until `wanted` accepts one; nullopt if none does within `timeout`.
  std::optional<x11_harness::Image> WaitForScreenshot(std::chrono::milliseconds timeout,
                                                      const std::function<bool(const x11_harness::Image&)>& wanted);
  // True if the greeting is still running once `period` has passed.
  bool RunsFor(std::chrono::milliseconds period);

 private:
  x11_harness::XvfbServer server_;
  x11_harness::XConnection connection_;
  std::optional<x11_harness::WindowManager> window_manager_;
  std::unique_ptr<x11_harness::ChildProcess> program_;  // declared last, so it is stopped first
  x11_harness::XWindow window_ = 0;
  std::chrono::steady_clock::time_point shown_at_;
};
