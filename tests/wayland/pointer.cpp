#include "wayland/pointer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>

#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace wayland_harness {

namespace {

// A few round trips to the compositor; much longer means it hangs.
constexpr auto kActionTimeout = 10s;

// How many lines of actions the program has said it handled, in what it printed.
std::size_t LinesDone(const std::string& printed) {
  std::size_t done = 0;
  for (std::size_t at = 0; (at = printed.find("done\n", at)) != std::string::npos; at += 5) ++done;
  return done;
}

}  // namespace

// A socket rather than a pipe, so that a line sent after the program has gone fails instead of
// raising SIGPIPE in the test.
Pointer::Pointer(const x11_harness::Environment& desktop) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw std::system_error(errno, std::generic_category(), "socketpair");
  actions_fd_ = ends[0];
  try {
    input_ = std::make_unique<x11_harness::ChildProcess>(
        std::vector<std::string>{InputProgram().string(), "serve", std::to_string(ends[1])}, desktop.Entries(), ends[1]);
  } catch (...) {
    close(ends[0]);
    close(ends[1]);
    throw;
  }
  close(ends[1]);
}

Pointer::~Pointer() { close(actions_fd_); }

void Pointer::MoveTo(x11_harness::Point place) { Run({"move-to", std::to_string(place.x), std::to_string(place.y)}); }

void Pointer::MoveBy(int dx, int dy) { Run({"move-by", std::to_string(dx), std::to_string(dy)}); }

void Pointer::Press() { Run({"press"}); }

void Pointer::Release() { Run({"release"}); }

void Pointer::Click(x11_harness::Point place) {
  Run({"move-to", std::to_string(place.x), std::to_string(place.y), "click"});
}

void Pointer::Wheel(int steps) { Run({"wheel", std::to_string(steps)}); }

void Pointer::Run(const std::vector<std::string>& actions) {
  std::string line;
  for (const std::string& action : actions) line += (line.empty() ? "" : " ") + action;
  line += "\n";
  const bool sent = send(actions_fd_, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
  ++sent_;
  const auto handled = [&] { return LinesDone(input_->StandardOutput()) >= sent_; };
  if (sent && x11_harness::PollUntil(kActionTimeout, [&] { return handled() || input_->WaitForExit(0ms); }) &&
      handled())
    return;
  const auto status = input_->WaitForExit(kActionTimeout);
  line.pop_back();
  throw std::runtime_error("wayland_input " + line + ": " + (status ? Describe(*status) : "hung") + ": " +
                           input_->StandardError());
}

std::filesystem::path InputProgram() { return WAYLAND_INPUT_PROGRAM; }

}  // namespace wayland_harness
