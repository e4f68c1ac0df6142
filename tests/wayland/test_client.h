#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "x11/child_process.h"
#include "x11/environment.h"

namespace wayland_harness {

// One of the tests' own plain Wayland clients, running on a desktop until the object goes:
// - kPanel (wayland_panel): a solid red (0xff0000) layer surface on the top layer along the output's
//   top edge, kPanelHeight pixels tall, keeping that strip free of windows;
// - kWindow (wayland_window): a solid green (0x00ff00) window of kWindowWidth × kWindowHeight pixels,
//   which prints "pressed X Y" and "released X Y" for the left button, X and Y where the pointer
//   was on it, and "wheel DISTANCE" for the wheel, positive down;
// - kIdleInhibitingWindow: the same window holding an idle inhibitor on its surface, as a video
//   player does while it plays, until the object goes.
class TestClient {
 public:
  enum class Kind { kPanel, kWindow, kIdleInhibitingWindow };
  static constexpr int kPanelHeight = 30;
  static constexpr int kWindowWidth = 400, kWindowHeight = 300;

  // Starts it on the desktop that `desktop` names and returns once the compositor has shown it.
  // Throws std::runtime_error, with the client's own reason, when it ends or is not shown within
  // a few seconds.
  TestClient(Kind kind, const x11_harness::Environment& desktop);

  // The next line the client prints that starts with `start`, past the lines this returned before;
  // nullopt if none comes within `timeout`.
  std::optional<std::string> WaitForLine(std::string_view start, std::chrono::milliseconds timeout);

  x11_harness::ChildProcess& process() { return process_; }

 private:
  x11_harness::ChildProcess process_;
  std::size_t read_ = 0;  // how much of its output the lines returned so far took up
};

}  // namespace wayland_harness
