// The greeting as an idle daemon of its own (--idle) on GNOME Shell: it hears Mutter's idle monitor
// over the session bus, on Wayland and on X11 alike. With two monitors, after the seconds without
// input the screensaver covers both, input ends it and the watcher runs on, and it shows again after
// the next idle period; keys before then hold it off. An application that inhibits idleness
// through GNOME's session manager holds it off too, and once it is released the screensaver shows
// after the whole idle time again. GNOME's own Screen Blank, where it comes first, is told in one
// line on start. The shell gone ends the watcher with one line and status 1. Input is the shell's
// remote-desktop keyboard, which resets Mutter's idle time as a person's keys do.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ends_with_status.h"
#include "gnome_desktop.h"
#include "greeting_session.h"
#include "idle_watcher_run.h"
#include "items_on_screen.h"
#include "outputs_side_by_side.h"
#include "screensaver/one_per_display.h"
#include "x11/poll_until.h"
#include "x11/processes.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr Rect kLeftMonitor{0, 0, kWidth, kHeight}, kRightMonitor{kWidth, 0, kWidth, kHeight};
// evdev's code of the space bar.
constexpr int kSpace = 57;

// How a program of the session meets GNOME: in its Wayland session, or in the session's X11 face,
// as GNOME on X11 gives it, with DISPLAY alone.
struct Face {
  const char* name;
  bool wayland;
  // Whether a key reaches the screensaver. Xwayland hears the keyboard only while Mutter focuses
  // one of its windows, which an override-redirect one never is, so there a move of the pointer
  // ends it; on an X server of its own, as GNOME on X11 has, every key reaches it.
  bool keys_reach_it;
};

void PrintTo(const Face& face, std::ostream* out) { *out << face.name; }

// Each monitor shows a whole scene of its own, sky blue to its edges.
const std::function<bool(const Image&)> CoversBothMonitors = Covers({kWidth, kHeight}, {0, 1}, 2);

bool CoversNeither(const Image& shot) {
  return !GreetingAllOver(shot.Part(kLeftMonitor)) &&
         !GreetingAllOver(shot.Part(kRightMonitor));
}

class GnomeIdle : public testing::TestWithParam<Face> {
 protected:
  x11_harness::ChildProcess StartWatcher() {
    return StartIdleWatcher(GetParam().wayland ? desktop_.SessionEnvironment() : desktop_.X11SessionEnvironment());
  }

  // The input that starts an idle period, as a person's last key before leaving the desk.
  void TapAKey() {
    desktop_.TapKey(kSpace);
    last_input_ = std::chrono::steady_clock::now();
  }

  // The input that ends the screensaver, as a person back at the desk gives it: a key, or where
  // keys cannot reach it, the mouse moved across the left monitor.
  void ComeBack() {
    if (GetParam().keys_reach_it) {
      TapAKey();
      return;
    }
    moved_right_ = !moved_right_;
    desktop_.MovePointer({moved_right_ ? kWidth / 2 : kWidth / 4, kHeight / 2});
    last_input_ = std::chrono::steady_clock::now();
  }

  // How the test looks at the two monitors, through the shell's screenshots.
  DesktopLook Covered() const {
    return [this](std::chrono::milliseconds within) {
      return desktop_.WaitForScreenshot(within, CoversBothMonitors)
          .has_value();
    };
  }
  DesktopLook Uncovered() const {
    return [this](std::chrono::milliseconds within) { return desktop_.WaitForScreenshot(within, CoversNeither).has_value(); };
  }

  void WaitUntilItShows(const x11_harness::ChildProcess& watcher, std::chrono::steady_clock::time_point since) {
    ASSERT_TRUE(::WaitUntilItShows(watcher, since, Covered()));
  }

  GnomeDesktop desktop_{kWidth, kHeight, {.monitors = 2, .session_manager = true}};
  std::chrono::steady_clock::time_point last_input_ = std::chrono::steady_clock::now();
  bool moved_right_ = false;
};

// Keys each second hold it off for twice the idle time; then it shows, input ends it, and it shows
// again. A second watcher in the session meanwhile is turned away, and the first runs on.
TEST_P(GnomeIdle, ShowsOverBothMonitorsEachIdlePeriodInputEndsItAndKeysHoldItOff) {
  auto watcher = StartWatcher();
  ASSERT_TRUE(WaitUntilItWaits(watcher)) << watcher.StandardError();
  ASSERT_NO_FATAL_FAILURE(ExpectNothingShowsFor(watcher, 2 * kIdleTime, [&] { TapAKey(); }, Uncovered()));
  ASSERT_NO_FATAL_FAILURE(WaitUntilItShows(watcher, last_input_));

  auto second = StartWatcher();
  ASSERT_TRUE(EndsWithStatus(second, 1)) << "the second was not turned away";
  EXPECT_EQ(second.StandardError(), "new-year-greeting: " + std::string(kIdleWatcherAlreadyRuns) + "\n");

  ComeBack();
  ASSERT_NO_FATAL_FAILURE(WaitUntilItHasGone(watcher, Uncovered()));
  ASSERT_NO_FATAL_FAILURE(WaitUntilItShows(watcher, last_input_)) << "the second idle period showed nothing";
  EXPECT_EQ(watcher.StandardError(), "");
}

// A video that plays holds an inhibitor of idleness: nothing shows however long the user is idle.
// Once it is released, the screensaver shows after the idle time counted from the release, as
// GNOME's own Screen Blank does: Mutter starts its idle watches anew then.
TEST_P(GnomeIdle, AnIdleInhibitorHoldsItOffAndItShowsTheIdleTimeAfterItsRelease) {
  auto inhibitor = desktop_.InhibitIdle();
  auto watcher = StartWatcher();
  TapAKey();
  ASSERT_TRUE(WaitUntilItWaits(watcher)) << watcher.StandardError();
  ASSERT_NO_FATAL_FAILURE(ExpectNothingShowsFor(watcher, 2 * kIdleTime, [] {}, Uncovered()));
  inhibitor->Terminate(kExitTimeout);
  ASSERT_TRUE(x11_harness::PollUntil(kExitTimeout, [&] { return !desktop_.IdleInhibited(); }))
      << "the inhibitor outlived its program";
  const auto released = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(WaitUntilItShows(watcher, released));
  EXPECT_EQ(watcher.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Faces, GnomeIdle, testing::Values(Face{"X11", false, false}, Face{"Wayland", true, true}), testing::PrintToStringParamName());

struct ScreenBlank {
  int delay;  // GNOME's Screen Blank delay, seconds, 0 for never
  bool told;  // whether the watcher tells of it, for its idle time of kIdleSeconds
};

// GNOME blanks the screen after its own delay: where that comes no later than the screensaver
// would, the watcher says so once as it starts, with the setting that lets it show, and runs on;
// where it comes later, or never, it says nothing. On GNOME's Wayland, as on X11, the watcher hears
// Mutter.
TEST(GnomeIdleScreenBlank, IsToldOnStartWhereItComesNoLaterThanTheScreensaver) {
  GnomeDesktop desktop(kWidth, kHeight);
  for (const ScreenBlank& blank : {ScreenBlank{2, true}, ScreenBlank{3, true}, ScreenBlank{4, false}, ScreenBlank{0, false}}) {
    SCOPED_TRACE("Screen Blank after " + std::to_string(blank.delay) + " s");
    desktop.SetScreenBlankDelay(blank.delay);
    auto watcher = StartIdleWatcher(desktop.SessionEnvironment());
    ASSERT_TRUE(WaitUntilItWaits(watcher)) << "the watcher never came to wait; stderr: " << watcher.StandardError();
    const x11_harness::ExitStatus status = watcher.Terminate(kExitTimeout);
    EXPECT_TRUE(status.exited && status.code == 0) << x11_harness::Describe(status) << ": " << watcher.StandardError();
    EXPECT_EQ(watcher.StandardError(),
              blank.told ? "new-year-greeting: GNOME blanks the screen after " + std::to_string(blank.delay) +
                               " s without input (Screen Blank), no later than the greeting would show after 3 s: "
                               "gsettings set org.gnome.desktop.session idle-delay 0, or a value above 3, lets it "
                               "show\n"
                         : "");
  }
}

// The shell that ends ends the session, its bus and its idle monitor with it.
TEST(GnomeIdleGone, TheShellKilledEndsTheWatcherWithOneLineAndStatusOne) {
  GnomeDesktop desktop(kWidth, kHeight);
  auto watcher = StartIdleWatcher(desktop.SessionEnvironment());
  ASSERT_TRUE(WaitUntilItWaits(watcher)) << "the watcher never came to wait; stderr: " << watcher.StandardError();
  std::optional<pid_t> shell;
  for (const x11_harness::ProcessEntry& entry : x11_harness::RunningProcesses())
    if (entry.group == desktop.pid() && entry.command == "gnome-shell" && entry.state != 'Z') shell = entry.pid;
  ASSERT_TRUE(shell) << "no gnome-shell process";
  ASSERT_EQ(kill(*shell, SIGKILL), 0);
  ASSERT_TRUE(EndsWithStatus(watcher, 1)) << "it ran on without its idle monitor";
  EXPECT_EQ(watcher.StandardError(), "new-year-greeting: GNOME's idle monitor went away\n");
  EXPECT_EQ(watcher.GroupLeftRunning(), std::vector<pid_t>{});
}

}  // namespace
