#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/image.h"

namespace wayland_harness {

// The user's mouse on a Wayland desktop, for end-to-end tests: the tests' input program
// (wayland_input), running as long as the object, moves and presses a pointer of its own through
// whichever protocol the compositor offers, wlroots' virtual pointer or KWin's fake input, and each
// call returns once the compositor has handled it. Places and offsets are in the output's device
// pixels, as its screenshots show them. Each call throws std::runtime_error, with the program's own
// reason, when the desktop refuses or offers neither protocol.
class Pointer {
 public:
  // On the desktop that `desktop` names (WAYLAND_DISPLAY and XDG_RUNTIME_DIR).
  explicit Pointer(const x11_harness::Environment& desktop);
  ~Pointer();
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  void MoveTo(x11_harness::Point place);
  void MoveBy(int dx, int dy);
  // The left button down, and up.
  void Press();
  void Release();
  // The left button down and up at `place`.
  void Click(x11_harness::Point place);
  // The wheel turned `steps` clicks, down (towards the user) where positive.
  void Wheel(int steps);

 private:
  void Run(const std::vector<std::string>& actions);

  int actions_fd_;  // where the program reads its actions, a line at a time
  std::unique_ptr<x11_harness::ChildProcess> input_;
  std::size_t sent_ = 0;  // lines of actions sent so far; the program prints "done" for each
};

// The program that Pointer runs, for a desktop that trusts programs by their path.
std::filesystem::path InputProgram();

}  // namespace wayland_harness
