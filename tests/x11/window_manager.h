#pragma once

#include <string>

#include "x11/child_process.h"
#include "x11/x_connection.h"

namespace x11_harness {

// A window manager managing the server that `connection` talks to.
class WindowManager {
 public:
  enum class Program {
    kOpenbox,
    kXfwm4Compositing,  // Xfce's, with its compositor on, drawing the screen itself
  };

  // Returns once the window manager manages new windows, and composites where it is one that does;
  // throws std::runtime_error if it does not.
  WindowManager(const std::string& display_name, XConnection& connection, Program program = Program::kOpenbox);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  ChildProcess process_;
};

}  // namespace x11_harness
