#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "x11/environment.h"
#include "x11/image.h"

namespace wayland_harness {

// The user's mouse on a Wayland desktop, for end-to-end tests: each call runs the tests' input
// program (wayland_input), which moves and presses a pointer of its own through whichever protocol
// the compositor offers, wlroots' virtual pointer or KWin's fake input, and returns once the
// compositor has handled it. Places and offsets are in the output's device pixels, as its
// screenshots show them. Each call throws std::runtime_error, with the program's own reason, when
// the desktop refuses or offers neither protocol.
class Pointer {
 public:
  // On the desktop that `desktop` names (WAYLAND_DISPLAY and XDG_RUNTIME_DIR).
  explicit Pointer(const x11_harness::Environment& desktop);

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
  void Run(const std::vector<std::string>& actions) const;

  std::vector<std::string> environment_;
};

// The program that Pointer runs, for a desktop that trusts programs by their path.
std::filesystem::path InputProgram();

}  // namespace wayland_harness
