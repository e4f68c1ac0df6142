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
#include <vector>

#include "ends_with_status.h"
#include "greeting_session.h"
#include "host_view.h"
#include "idle_watcher_run.h"
#include "items_on_screen.h"
#include "parent_signals.h"
#include "screensaver/one_per_display.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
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
    return StartIdleWatcher(environment, at_start);
  }

  // The input that starts an idle period, as a person's last key before leaving the desk.
  void TapAKey() {
    x11_harness::TapKey(x_, "space");
    last_input_ = std::chrono::steady_clock::now();
  }

  std::optional<pid_t> WaitUntilItShows(const x11_harness::ChildProcess& watcher) {
    return ::WaitUntilItShows(watcher, last_input_, covered_);
  }
  void WaitUntilItHasGone(x11_harness::ChildProcess& watcher) { ::WaitUntilItHasGone(watcher, uncovered_); }

  // The watcher asks the session bus for GNOME's idle monitor first: on this one, of the test's own,
  // it finds none and goes on to the X server's idle time, as on any X11 desktop with a bus.
  x11_harness::SessionBus bus_;
  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow other_window_{x_, kWholeScreen, kOtherWindowColour};
  std::chrono::steady_clock::time_point last_input_ = std::chrono::steady_clock::now();
  const DesktopLook covered_ = [this](std::chrono::milliseconds within) {
    return WaitForView(x_, kWholeScreen, within, IsSkyBlueEdgeToEdge).has_value();
  };
  const DesktopLook uncovered_ = [this](std::chrono::milliseconds within) {
    return WaitForView(x_, kWholeScreen, within, ShowsOnlyTheOtherWindow).has_value();
  };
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
  ASSERT_NO_FATAL_FAILURE(ExpectNothingShowsFor(watcher, 2 * kIdleTime, [this] { TapAKey(); }, uncovered_));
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

}  // namespace
