// A host may end its module at any moment, start-up included: by SIGTERM, or by destroying the
// window it gave. Either is an ordinary end, with status 0 and nothing said; only a window that is
// gone before the greeting first looks at it is the host's mistake, told in one line.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "greeting_session.h"
#include "host_view.h"
#include "x11/plain_window.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kEndTimeout = 5s;

// A display that takes connections and never answers them: a greeting connecting to it stays in
// its start-up, before Qt has started, for as long as the test likes.
class SilentDisplay {
 public:
  SilentDisplay() {
    for (number_ = 90; number_ < 100; ++number_) {
      fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(6000 + number_));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 1) == 0) return;
      close(fd_);
    }
    throw std::runtime_error("no free port for a silent display");
  }
  ~SilentDisplay() {
    if (client_ >= 0) close(client_);
    close(fd_);
  }
  SilentDisplay(const SilentDisplay&) = delete;
  SilentDisplay& operator=(const SilentDisplay&) = delete;

  std::string name() const { return "127.0.0.1:" + std::to_string(number_); }
  // Whether a client connected within `timeout`.
  bool WaitForClient(std::chrono::milliseconds timeout) {
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(timeout.count())) != 1) return false;
    client_ = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    return client_ >= 0;
  }

 private:
  int number_ = 0, fd_ = -1, client_ = -1;
};

TEST(HostEndsEarly, SigtermDuringStartUpEndsTheGreetingWithStatusZero) {
  SilentDisplay display;
  auto greeting = StartHostedGreeting(display.name(), {"--root"}, "0x400001");
  ASSERT_TRUE(display.WaitForClient(kEndTimeout)) << "the greeting never connected: " << greeting.StandardError();
  const x11_harness::ExitStatus status = greeting.Terminate(kEndTimeout);
  EXPECT_TRUE(status.exited && status.code == 0) << x11_harness::Describe(status);
  EXPECT_EQ(greeting.StandardError(), "");
}

// The window goes this long after the greeting was started: before it looks, as it starts, and
// once it runs.
class HostWindowGoes : public testing::TestWithParam<std::chrono::milliseconds> {
 protected:
  // Qt 6.4 logs the X errors it hears at the debug level of qt.qpa.xcb, which a user may turn on
  // in the host's log; the greeting inherits it from here.
  void SetUp() override { setenv("QT_LOGGING_RULES", "qt.qpa.xcb.debug=true", 1); }
  void TearDown() override { unsetenv("QT_LOGGING_RULES"); }
};

TEST_P(HostWindowGoes, EndsQuietlyOnceSeenAndSaysOneLineOtherwise) {
  x11_harness::XvfbServer server(800, 600);
  x11_harness::XConnection x(server.display_name());
  x11_harness::PlainWindow host(x, {20, 20, 400, 300}, {48, 48, 48});
  const std::string id = Hex(host.id());
  auto greeting = StartHostedGreeting(server.display_name(), {"--window-id", id}, std::nullopt);
  std::this_thread::sleep_for(GetParam());
  host.Destroy();
  const std::optional<x11_harness::ExitStatus> status = greeting.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "the greeting ran on";
  const std::string error = greeting.StandardError();
  const bool quiet_end = status->exited && status->code == 0 && error.empty();
  const bool never_seen = status->exited && status->code == 1 &&
                          error == "new-year-greeting: the screensaver's window " + id + " does not exist\n";
  EXPECT_TRUE(quiet_end || never_seen) << x11_harness::Describe(*status) << ", stderr:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(Delays, HostWindowGoes, testing::Values(0ms, 50ms, 100ms, 150ms, 200ms, 300ms, 1000ms),
                         [](const auto& info) { return std::to_string(info.param.count()) + "ms"; });

}  // namespace
