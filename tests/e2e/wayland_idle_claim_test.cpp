// One --idle watcher in a Wayland session, as people on sway meet it: its claim in the runtime folder
// comes before anything else, so that a second watcher is refused in one line with status 1, and that
// claim is of its own kind, so that the screensaver the first watcher starts is not refused by it. The
// first watcher is stood in for by a program that holds the watcher's claim as --idle does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "screensaver/one_per_display.h"
#include "sway_desktop.h"
#include "x11/child_process.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using x11_harness::ChildProcess;

namespace {

constexpr auto kEndTimeout = 5s;
// Long enough for a screensaver to have ended if it would.
constexpr auto kSettle = 1500ms;

TEST(IdleWatcherOnSway, ASecondIsRefusedInOneLineAndTheFirstOnesScreensaverIsNot) {
  SwayDesktop desktop(800, 600, SwayDesktop::Xwayland::kOff);
  ChildProcess first({SAVER_CLAIM_HOLDER, "--idle-watcher"}, desktop.Environment().Entries());
  ASSERT_TRUE(x11_harness::PollUntil(kEndTimeout, [&] { return first.StandardOutput() == "held\n"; }))
      << "the stand-in for the first watcher holds no claim: " << first.StandardOutput();

  ChildProcess second({GREETING_BINARY, "--idle", "3"}, desktop.Environment().Entries());
  const auto refused = second.WaitForExit(kEndTimeout);
  ASSERT_TRUE(refused) << "a second watcher runs beside the first";
  EXPECT_TRUE(refused->exited && refused->code == 1) << x11_harness::Describe(*refused);
  EXPECT_EQ(second.StandardError(), "new-year-greeting: " + std::string(kIdleWatcherAlreadyRuns) + "\n");

  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop.Environment().Entries());
  EXPECT_TRUE(desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOverEdgeToEdge))
      << "the screensaver never covered the output: " << saver.StandardError();
  EXPECT_FALSE(saver.WaitForExit(kSettle)) << "the watcher's claim refused its screensaver: " << saver.StandardError();
}

}  // namespace
