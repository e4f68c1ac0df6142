#pragma once

#include "x11/child_process.h"
#include "x11/x_connection.h"

namespace x11_harness {

// Openbox managing the server that `connection` talks to.
class WindowManager {
 public:
  // Returns once Openbox manages new windows; throws std::runtime_error if it does not.
  WindowManager(const std::string& display_name, XConnection& connection);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  ChildProcess process_;
};

}  // namespace x11_harness
