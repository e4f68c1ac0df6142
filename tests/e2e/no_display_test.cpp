// Started where there is no display, the greeting says so in one line and fails cleanly, instead of
// Qt's screenful of advice and an abort with a core dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;
using x11_harness::Environment;

namespace {

// A display name no server answers to: no server holds its lock file or its socket.
std::string UnusedDisplayName() {
  for (int number = 99;; ++number) {
    const std::string n = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X" + n + "-lock") && !std::filesystem::exists("/tmp/.X11-unix/X" + n))
      return ":" + n;
  }
}

struct NoDisplay {
  const char* name;
  std::function<void(Environment&)> prepare;
};

void PrintTo(const NoDisplay& case_, std::ostream* out) { *out << case_.name; }

const NoDisplay kCases[] = {
    {"DisplayUnset", [](Environment& environment) { environment.Unset("DISPLAY"); }},
    {"DisplayWithoutServer", [](Environment& environment) { environment.Set("DISPLAY", UnusedDisplayName()); }},
};

class NoDisplayTest : public testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, FailsWithOneLineOnStandardError) {
  Environment environment;
  environment.Unset("WAYLAND_DISPLAY").Unset("QT_QPA_PLATFORM");
  GetParam().prepare(environment);
  x11_harness::ChildProcess greeting({GREETING_BINARY}, environment.Entries());
  const auto status = greeting.WaitForExit(5s);
  ASSERT_TRUE(status) << "the greeting kept running";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  const std::string error = greeting.StandardError();
  EXPECT_TRUE(error.size() > 1 && error.find('\n') == error.size() - 1) << "stderr was:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest, testing::ValuesIn(kCases), testing::PrintToStringParamName());

}  // namespace
