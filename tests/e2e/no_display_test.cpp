// Started where there is no display, the greeting says so in one line and fails cleanly, instead of
// Qt's screenful of advice and an abort with a core dump.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;
using x11_harness::Environment;

namespace {

// Failing to connect takes Qt a moment; a user waits no longer than this for the error.
constexpr auto kExitTimeout = 1s;

// A display name no server answers to: no server holds its lock file or its socket.
std::string UnusedDisplayName() {
  for (int number = 99;; ++number) {
    const std::string n = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X" + n + "-lock") && !std::filesystem::exists("/tmp/.X11-unix/X" + n))
      return ":" + n;
  }
}

// Lets the processes started meanwhile dump a core of any size, so that an abort would show in their
// status as a core dump; the test's own limit comes back afterwards.
class CoreDumpsAllowed {
 public:
  CoreDumpsAllowed() {
    getrlimit(RLIMIT_CORE, &saved_);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_CORE, &unlimited) != 0) throw std::system_error(errno, std::generic_category(), "setrlimit");
  }
  ~CoreDumpsAllowed() { setrlimit(RLIMIT_CORE, &saved_); }
  CoreDumpsAllowed(const CoreDumpsAllowed&) = delete;
  CoreDumpsAllowed& operator=(const CoreDumpsAllowed&) = delete;

 private:
  rlimit saved_;
};

struct NoDisplay {
  const char* name;
  // DISPLAY's value; nullopt leaves it unset.
  std::function<std::optional<std::string>()> display;
  // WAYLAND_DISPLAY's, where a Wayland desktop names one, which no compositor answers to.
  const char* wayland_display = nullptr;
};

void PrintTo(const NoDisplay& case_, std::ostream* out) { *out << case_.name; }

const NoDisplay kCases[] = {
    {"DisplayUnset", [] { return std::nullopt; }},
    {"DisplayEmpty", [] { return ""; }},
    {"DisplayWithoutServer", UnusedDisplayName},
    {"WaylandDisplayWithoutCompositor", [] { return std::nullopt; }, "wayland-greeting-nowhere"},
};

class NoDisplayTest : public testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, FailsAtOnceWithOneLineOnStandardError) {
  Environment environment;
  environment.Unset("WAYLAND_DISPLAY").Unset("QT_QPA_PLATFORM").Unset("DISPLAY");
  const std::optional<std::string> display = GetParam().display();
  if (display) environment.Set("DISPLAY", *display);
  if (GetParam().wayland_display) environment.Set("WAYLAND_DISPLAY", GetParam().wayland_display);
  const CoreDumpsAllowed cores;
  x11_harness::ChildProcess greeting({GREETING_BINARY}, environment.Entries());
  const auto status = greeting.WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "the greeting kept running";
  // Exited, so no signal ended it and it dumped no core.
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  const std::string error = greeting.StandardError();
  EXPECT_TRUE(error.size() > 1 && error.find('\n') == error.size() - 1) << "stderr was:\n" << error;
  // The line names what the user can fix: the variable, or the display that did not answer.
  const std::string culprit = display && !display->empty() ? *display
                              : GetParam().wayland_display ? GetParam().wayland_display
                                                           : "DISPLAY";
  EXPECT_NE(error.find(culprit), std::string::npos) << "stderr was:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest, testing::ValuesIn(kCases), testing::PrintToStringParamName());

}  // namespace
