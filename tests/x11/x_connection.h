#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace x11_harness {

using XWindow = unsigned long;

// The test's own connection to an X server, and the server's one screen.
class XConnection {
 public:
  // Throws std::runtime_error when the server cannot be reached.
  explicit XConnection(const std::string& display_name);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  XWindow root() const { return root_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Display* display_;
  XWindow root_;
  int width_, height_;
};

}  // namespace x11_harness
