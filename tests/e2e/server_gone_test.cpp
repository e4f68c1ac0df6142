// When the X server goes away under it, the greeting ends by itself at once, says why and fails,
// and leaves nothing of its own running: a screensaver must not outlive the session it ran in.
#include <gtest/gtest.h>
#include <signal.h>

#include "greeting_session.h"
#include "items_on_screen.h"

using namespace std::chrono_literals;

namespace {

// "At once": less time than kExitTimeout, which a request to end it allows.
constexpr auto kServerGoneExitTimeout = 2s;

struct ServerEnd {
  const char* name;
  int signal;
};

void PrintTo(const ServerEnd& end, std::ostream* out) { *out << end.name; }

const ServerEnd kServerEnds[] = {
    {"Crashes", SIGKILL},
    {"ShutsDown", SIGTERM},
};

class ServerGone : public testing::TestWithParam<ServerEnd> {};

TEST_P(ServerGone, GreetingEndsWithAMessageAndAFailureStatus) {
  GreetingSession session({1024, 768});
  ASSERT_TRUE(session.WaitForScreenshot(kDrawTimeout, ClockDrawn)) << "the greeting never drew its clock";
  ASSERT_EQ(kill(session.server_pid(), GetParam().signal), 0);
  const auto status = session.program().WaitForExit(kServerGoneExitTimeout);
  ASSERT_TRUE(status) << "the greeting kept running without its X server";
  EXPECT_TRUE(status->exited && status->code != 0) << Describe(*status);
  const std::string error = session.program().StandardError();
  EXPECT_NE(error.find("The X11 connection broke"), std::string::npos) << "stderr was:\n" << error;
  EXPECT_EQ(session.program().GroupLeftRunning(), std::vector<pid_t>{}) << "processes of its group still ran";
}

INSTANTIATE_TEST_SUITE_P(Ends, ServerGone, testing::ValuesIn(kServerEnds), testing::PrintToStringParamName());

}  // namespace
