#pragma once

#include <optional>
#include <string>

#include "x11/environment.h"
#include "x11/image.h"

// A desktop the benchmark runs clients on, through X: Xvfb with a window manager, or a Wayland
// compositor with Xwayland. Every process of it is one this program started.
class DesktopUnderTest {
 public:
  virtual ~DesktopUnderTest() = default;

  // ":N", where the clients and the observer connect.
  virtual std::string x_display() const = 0;
  // What a client started on the desktop finds, DISPLAY included.
  virtual x11_harness::Environment ClientEnvironment() const = 0;
  // What the screen shows now; nullopt where the desktop lets no other program see it.
  virtual std::optional<x11_harness::Image> Screenshot() = 0;
};
