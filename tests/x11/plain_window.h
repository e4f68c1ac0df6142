#pragma once

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// A window of one colour and nothing else, such as another program's, to see what stays above what.
class PlainWindow {
 public:
  // Creates and maps it; a window manager may then frame and stack it as it likes.
  PlainWindow(XConnection& connection, const Rect& where, Rgb colour);
  ~PlainWindow();
  PlainWindow(const PlainWindow&) = delete;
  PlainWindow& operator=(const PlainWindow&) = delete;

  XWindow id() const { return window_; }

 private:
  XConnection& connection_;
  XWindow window_;
};

}  // namespace x11_harness
