#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace x11_harness {

using XWindow = unsigned long;

// The test's own connection to an X server, and the server's one screen. If the server goes away,
// the connection's requests fail from then on, but the test process goes on.
class XConnection {
 public:
  // Throws std::runtime_error when the server cannot be reached.
  explicit XConnection(const std::string& display_name);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  XWindow root() const { return root_; }
  // The screen's size now: it changes when the server switches modes. 0 once the server is gone.
  int width() const;
  int height() const;

 private:
  Display* display_;
  XWindow root_;
};

}  // namespace x11_harness
