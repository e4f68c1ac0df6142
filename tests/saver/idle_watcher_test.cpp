// The greeting as an idle daemon of its own (--idle) on X11: after the seconds without input it
// shows the screensaver, a child of its own run with --saver, over another program's window; a key
// ends that screensaver and the watcher waits for the next idle period, input before then holds it
// off. SIGTERM ends the child that shows and the watcher with status 0; a child killed by a signal
// leaves the watcher waiting; a second watcher on the display says so and ends with status 1, and
// so does the watcher when its X server goes. A session bus without GNOME on it changes none of that.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ends_with_status.h"
#include "greeting_session.h"
#include "host_view.h"
#include "items_on_screen.h"
#include "parent_signals.h"
#include "screensaver/one_per_display.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/processes.h"
#include "x11/screenshot.h"
#include "x11/session_bus.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr ScreenSize kScreen{1024, 768};
constexpr Rect kWholeScreen{0, 0, kScreen.width, kScreen.height};
// Another program's window over the whole screen, in a colour no item has.
constexpr x11_harness::Rgb kOtherWindowColour{120, 0, 0};
// The watcher's idle time, in seconds as the command line gives it.
constexpr int kIdleSeconds = 3;
constexpr std::chrono::seconds kIdleTime{kIdleSeconds};

bool ShowsOnlyTheOtherWindow(const Image& shot) {
  return CountPixels(shot, shot.bounds(), x11_harness::Near(kOtherWindowColour, 0)) == shot.width() * shot.height();
}

class IdleWatcher : public testing::Test {
 protected:
  x11_harness::ChildProcess StartWatcher(const x11_harness::SignalsAtStart& at_start = {}) {
    x11_harness::Environment environment;
    environment.Set("DISPLAY", server_.display_name())
        .Set("DBUS_SESSION_BUS_ADDRESS", bus_.address())
        .Unset("WAYLAND_DISPLAY")
        .Unset("XSCREENSAVER_WINDOW");
    return x11_harness::ChildProcess({GREETING_BINARY, "--idle", std::to_string(kIdleSeconds)}, environment.Entries(),
                                     -1, at_start);
  }

  // The input that starts an idle period, as a person's last key before leaving the desk.
  void TapAKey() {
    x11_harness::TapKey(x_, "space");
    last_input_ = std::chrono::steady_clock::now();
  }

  // The processes the watcher runs now.
  std::vector<pid_t> ChildrenOf(const x11_harness::ChildProcess& watcher) {
    std::vector<pid_t> children;
    for (const x11_harness::ProcessEntry& entry : x11_harness::RunningProcesses())
      if (entry.parent == watcher.pid() && entry.state != 'Z') children.push_back(entry.pid);
    return children;
  }

  // Waits until the screensaver covers the screen, the idle time after the last input at the
  // earliest, and expects the watcher's one child to be the greeting run as --saver; its pid.
  std::optional<pid_t> WaitUntilItShows(const x11_harness::ChildProcess& watcher) {
    const auto covered = WaitForView(x_, kWholeScreen, kIdleTime + kCoverTimeout, IsSkyBlueEdgeToEdge);
    EXPECT_TRUE(covered) << "the screensaver never showed; stderr: " << watcher.StandardError();
    if (!covered) return std::nullopt;
    EXPECT_GE(std::chrono::steady_clock::now() - last_input_, kIdleTime) << "it showed before the idle time";
    const std::vector<pid_t> children = ChildrenOf(watcher);
    EXPECT_EQ(children.size(), 1u);
    if (children.size() != 1) return std::nullopt;
    EXPECT_EQ(x11_harness::CommandLineOf(children[0]), (std::vector<std::string>{GREETING_BINARY, "--saver"}));
    return children[0];
  }

  // Waits until the screensaver has gone: the watcher has no child, the other window shows again,
  // and the watcher runs on.
  void WaitUntilItHasGone(x11_harness::ChildProcess& watcher) {
    EXPECT_TRUE(x11_harness::PollUntil(kExitTimeout, [&] { return ChildrenOf(watcher).empty(); }))
        << "the screensaver did not end";
    EXPECT_TRUE(WaitForView(x_, kWholeScreen, kCoverTimeout, ShowsOnlyTheOtherWindow)) << "the screen stayed covered";
    EXPECT_FALSE(watcher.WaitForExit(0ms)) << "the watcher ended; stderr: " << watcher.StandardError();
  }

  // The watcher asks the session bus for GNOME's idle monitor first: on this one, of the test's own,
  // it finds none and goes on to the X server's idle time, as on any X11 desktop with a bus.
  x11_harness::SessionBus bus_;
  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow other_window_{x_, kWholeScreen, kOtherWindowColour};
  std::chrono::steady_clock::time_point last_input_ = std::chrono::steady_clock::now();
};

TEST_F(IdleWatcher, ShowsTheScreensaverEachIdlePeriodAndAKeyEndsIt) {
  auto watcher = StartWatcher();
  TapAKey();
  ASSERT_TRUE(WaitUntilItShows(watcher));
  TapAKey();
  ASSERT_NO_FATAL_FAILURE(WaitUntilItHasGone(watcher));
  ASSERT_TRUE(WaitUntilItShows(watcher)) << "the second idle period showed nothing";
  EXPECT_EQ(watcher.StandardError(), "");
}

// Someone who types now and then, every second, is never idle for the watcher's three seconds.
TEST_F(IdleWatcher, InputBeforeTheIdleTimeHoldsItOff) {
  auto watcher = StartWatcher();
  for (int second = 0; second < 2 * kIdleSeconds; ++second) {
    TapAKey();
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(ChildrenOf(watcher), std::vector<pid_t>{}) << "it started the screensaver while keys were typed";
    ASSERT_TRUE(ShowsOnlyTheOtherWindow(x11_harness::TakeScreenshot(x_))) << "the screen was covered";
  }
  EXPECT_TRUE(WaitUntilItShows(watcher));
}

// However its parent left SIGTERM, the watcher ends the screensaver that shows and then itself,
// with status 0, leaving nothing behind.
class IdleWatcherTerminated : public IdleWatcher, public testing::WithParamInterface<ParentSignals> {};

TEST_P(IdleWatcherTerminated, WhileItShowsEndsTheScreensaverAndItselfWithStatusZero) {
  auto watcher = StartWatcher(GetParam().at_start);
  TapAKey();
  ASSERT_TRUE(WaitUntilItShows(watcher));
  const x11_harness::ExitStatus status = watcher.Terminate(kExitTimeout);
  EXPECT_TRUE(status.exited && status.code == 0) << x11_harness::Describe(status);
  EXPECT_EQ(watcher.GroupLeftRunning(), std::vector<pid_t>{}) << "the screensaver outlived the watcher";
  EXPECT_EQ(watcher.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Parents, IdleWatcherTerminated, testing::ValuesIn(kParentSignals),
                         testing::PrintToStringParamName());

// A screensaver killed by a signal, as an out-of-memory killer might, is a screensaver that ended:
// the watcher runs on and shows it again after the next idle period.
TEST_F(IdleWatcher, AScreensaverKilledLeavesItWaitingForTheNextIdlePeriod) {
  auto watcher = StartWatcher();
  TapAKey();
  const std::optional<pid_t> saver = WaitUntilItShows(watcher);
  ASSERT_TRUE(saver);
  ASSERT_EQ(kill(*saver, SIGKILL), 0);
  ASSERT_NO_FATAL_FAILURE(WaitUntilItHasGone(watcher));
  TapAKey();
  EXPECT_TRUE(WaitUntilItShows(watcher)) << "it showed nothing after the next idle period";
}

// The second is started once the first shows its screensaver, so the first has surely begun; it
// would start a second screensaver over the first one's, which says a screensaver runs, where
// the watchers did not turn it away themselves.
TEST_F(IdleWatcher, ASecondOnTheDisplaySaysOneRunsAndTheFirstRunsOn) {
  auto first = StartWatcher();
  TapAKey();
  const std::optional<pid_t> saver = WaitUntilItShows(first);
  ASSERT_TRUE(saver);
  auto second = StartWatcher();
  ASSERT_TRUE(EndsWithStatus(second, 1)) << "the second was not turned away";
  EXPECT_EQ(second.StandardError(), "new-year-greeting: " + std::string(kIdleWatcherAlreadyRuns) + "\n");
  EXPECT_EQ(ChildrenOf(first), std::vector<pid_t>{*saver}) << "the first one's screensaver did not run on";
  TapAKey();
  ASSERT_NO_FATAL_FAILURE(WaitUntilItHasGone(first));
}

// The X server going ends the session the watcher watched: it says so and fails, leaving nothing.
TEST_F(IdleWatcher, TheXServerGoneEndsItWithOneLineAndStatusOne) {
  auto watcher = StartWatcher();
  TapAKey();
  ASSERT_FALSE(watcher.WaitForExit(1s)) << "it ended; stderr: " << watcher.StandardError();
  ASSERT_EQ(kill(server_.pid(), SIGKILL), 0);
  ASSERT_TRUE(EndsWithStatus(watcher, 1)) << "it ran on without its X server";
  EXPECT_EQ(watcher.StandardError(), "new-year-greeting: the X server went away\n");
  EXPECT_EQ(watcher.GroupLeftRunning(), std::vector<pid_t>{});
}

// Other than GNOME's, whose monitor is not on this bus.
TEST(IdleWatcherOnWayland, SaysItKnowsNoIdleSignalThereAndEndsWithStatusOne) {
  const x11_harness::SessionBus bus;
  x11_harness::ChildProcess watcher(
      {GREETING_BINARY, "--idle", "60"},
      x11_harness::Environment().Set("WAYLAND_DISPLAY", "wayland-0").Set("DBUS_SESSION_BUS_ADDRESS", bus.address()).Entries());
  ASSERT_TRUE(EndsWithStatus(watcher, 1));
  EXPECT_EQ(watcher.StandardError(),
            "new-year-greeting: this Wayland desktop offers no idle signal the greeting knows yet\n");
}

}  // namespace
