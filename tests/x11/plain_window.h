#pragma once

#include <optional>

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// A window of one colour and nothing else, such as another program's, to see what stays above what.
class PlainWindow {
 public:
  // Creates and maps it in the screen's default visual, or in the TrueColor visual of `depth`, such
  // as the 32-bit one the Composite extension adds; a window manager may then frame and stack it
  // as it likes. It listens on `connection` for `events` (an X event mask) from before it maps.
  PlainWindow(XConnection& connection, const Rect& where, Rgb colour, std::optional<int> depth = std::nullopt,
              long events = 0);
  ~PlainWindow();
  PlainWindow(const PlainWindow&) = delete;
  PlainWindow& operator=(const PlainWindow&) = delete;

  XWindow id() const { return window_; }
  unsigned long visual() const { return visual_; }
  // Destroys it now, as a screensaver host does with its window when the screensaver ends.
  void Destroy();

 private:
  XConnection& connection_;
  XWindow window_ = 0;
  unsigned long visual_ = 0;
  unsigned long colormap_ = 0;  // of its own, for a visual other than the default
};

}  // namespace x11_harness
