#include "x11/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>

#include "x11/environment.h"

namespace x11_harness {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(5);

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  ~Pipe() {
    close(fds_[0]);
    CloseWriteEnd();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  void CloseWriteEnd() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

// Xvfb writes the display number and a newline to -displayfd once it is ready. An empty result
// means the pipe closed first: Xvfb failed, or the deadline passed.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string line;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return "";
    char c;
    if (read(fd, &c, 1) != 1) return "";
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, int depth) {
  Pipe ready;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  process_ =
      std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready.write_end()),
                                                              "-screen", "0", screen, "-noreset", "-nolisten", "tcp"},
                                     Environment().Entries(), ready.write_end());
  ready.CloseWriteEnd();
  const std::string number = ReadLine(ready.read_end(), std::chrono::steady_clock::now() + kStartTimeout);
  if (number.empty()) throw std::runtime_error("Xvfb did not start: " + process_->StandardError());
  display_name_ = ":" + number;
}

// SIGTERM lets Xvfb remove its lock file and socket, so the display number is free again.
XvfbServer::~XvfbServer() { process_->Terminate(kStopGrace); }

}  // namespace x11_harness
