#pragma once

#include <memory>
#include <string>

#include "x11/child_process.h"

namespace x11_harness {

// A virtual X server of its own on a free display, with one screen of the given size and depth.
// It keeps its state between clients (-noreset) and takes local connections only.
class XvfbServer {
 public:
  // The usual depth, whose visual is 24-bit TrueColor.
  static constexpr int kTrueColorDepth = 24;

  // Returns once the server accepts connections; throws std::runtime_error if it does not start.
  XvfbServer(int width, int height, int depth = kTrueColorDepth);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display_name() const { return display_name_; }
  // The server's process: it does the drawing for its clients, so benchmarks count its CPU time too.
  pid_t pid() const { return process_->pid(); }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_name_;
};

}  // namespace x11_harness
