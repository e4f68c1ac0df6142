#pragma once

#include <string>

#include "x11/child_process.h"
#include "x11/x_connection.h"

namespace x11_harness {

// Whether a compositing manager draws the screen that `connection` talks to: it owns the
// _NET_WM_CM_S0 selection.
bool Compositing(XConnection& connection);

// picom compositing the server that `connection` talks to, beside a window manager, drawing with
// XRender: Xvfb has no GPU for its OpenGL backend.
class Compositor {
 public:
  // Returns once picom composites; throws std::runtime_error if it does not.
  Compositor(const std::string& display_name, XConnection& connection);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

 private:
  ChildProcess process_;
};

}  // namespace x11_harness
