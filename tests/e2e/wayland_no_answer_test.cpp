// A Wayland display whose compositor hangs, with no X display beside it: its socket takes the
// connection and nothing reads it, or takes none, its queue of connections full. The plain greeting,
// the screensaver and the idle watcher each say so in one line and end with status 1 within a few
// seconds, rather than wait for ever before they could say anything.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;
using x11_harness::ChildProcess;

namespace {

constexpr auto kEndTimeout = 5s;
constexpr const char* kSocketName = "wayland-silent";

struct Silence {
  const char* name;
  bool accepts;  // else its queue is full: one connection waits in it, and the queue holds one
};

struct Mode {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const Silence& silence, std::ostream* out) { *out << silence.name; }
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

class SilentCompositor : public testing::TestWithParam<std::tuple<Silence, Mode>> {
 protected:
  SilentCompositor() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (runtime_.path() / kSocketName).string();
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const bool accepts = std::get<Silence>(GetParam()).accepts;
    if (bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening_, accepts ? 16 : 0) != 0)
      throw std::system_error(errno, std::generic_category(), "cannot listen on " + path);
    if (accepts) return;
    const int waiting = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    held_.push_back(waiting);
    if (connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      throw std::system_error(errno, std::generic_category(), "cannot fill the queue of " + path);
  }

  ~SilentCompositor() override {
    for (const int fd : held_) close(fd);
    close(listening_);
  }

  // How the greeting ended, if it did within kEndTimeout; meanwhile every connection is accepted,
  // where the compositor accepts, and none is read.
  std::optional<x11_harness::ExitStatus> AcceptUntilEnded(ChildProcess& greeting) {
    const auto deadline = std::chrono::steady_clock::now() + kEndTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (const auto status = greeting.WaitForExit(0ms)) return status;
      pollfd coming{listening_, POLLIN, 0};
      if (poll(&coming, 1, 10) == 1 && std::get<Silence>(GetParam()).accepts)
        held_.push_back(accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC));
    }
    return greeting.WaitForExit(0ms);
  }

  TempDir runtime_;
  int listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  std::vector<int> held_;
};

TEST_P(SilentCompositor, SaysSoInOneLineAndEndsWithStatusOne) {
  x11_harness::Environment environment;
  environment.Set("XDG_RUNTIME_DIR", runtime_.path().string())
      .Set("WAYLAND_DISPLAY", kSocketName)
      .Unset("DISPLAY")
      .Unset("QT_QPA_PLATFORM");
  std::vector<std::string> command{GREETING_BINARY};
  const std::vector<std::string>& arguments = std::get<Mode>(GetParam()).arguments;
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess greeting(command, environment.Entries());
  const auto status = AcceptUntilEnded(greeting);
  ASSERT_TRUE(status) << "still waiting for the compositor after " << kEndTimeout.count() << " s";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  EXPECT_EQ(greeting.StandardError(),
            "new-year-greeting: the Wayland display \"wayland-silent\" did not answer within 3 seconds\n");
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, SilentCompositor,
    testing::Combine(testing::Values(Silence{"TakesTheConnection", true}, Silence{"TakesNone", false}),
                     testing::Values(Mode{"Plainly", {}}, Mode{"AsScreensaver", {"--saver"}},
                                     Mode{"AsIdleWatcher", {"--idle", "60"}})),
    [](const auto& info) {
      return std::string(std::get<Silence>(info.param).name) + std::get<Mode>(info.param).name;
    });

}  // namespace
