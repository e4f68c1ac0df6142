// The greeting as an idle daemon of its own (--idle) on Wayland desktops, hearing the compositor's
// own idle notifications: on a headless sway with two outputs and another program's window (sway
// 1.7 offers KDE's idle protocol, sway 1.10 ext-idle-notify). After the seconds without a key
// typed through the seat's keyboard (wtype) the screensaver covers both outputs; a key ends it and
// the watcher shows it again after the next idle period. A key every second holds it off, and so
// does a window's idle inhibitor, as a video player holds one while it plays, with nothing asked
// of the greeting: the compositor sends no idle notification meanwhile. Once either stops, it shows
// after the idle time. The compositor killed ends the watcher with one line and status 1, leaving
// nothing running. On KWin (ext-idle-notify in 5.27 and 6), which shows other programs nothing of
// its output, the screensaver is seen running as the watcher's child, and the pointer moved
// through KWin's fake input ends it. Weston offers neither protocol: there it says so in one line
// with status 1.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ends_with_status.h"
#include "greeting_session.h"
#include "idle_watcher_run.h"
#include "items_on_screen.h"
#include "kwin_desktop.h"
#include "outputs_side_by_side.h"
#include "sway_desktop.h"
#include "temp_dir.h"
#include "wayland/test_client.h"
#include "weston_desktop.h"
#include "x11/child_process.h"
#include "wayland/pointer.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::ChildProcess;
using x11_harness::Image;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kOutputs = 2;
constexpr ScreenSize kOutput{kWidth, kHeight};
// The green of the tests' own window.
constexpr x11_harness::Rgb kWindowGreen{0, 255, 0};

// The desktop as it was: the window shows, and nothing of the greeting's sky anywhere.
bool ShowsTheDesktopUncovered(const Image& shot) {
  return x11_harness::FindPixel(shot, shot.bounds(), x11_harness::Near(kWindowGreen, 0)).has_value() &&
         !x11_harness::FindPixel(shot, shot.bounds(), IsSkyBlue);
}

class WaylandIdleWatcher : public testing::Test {
 protected:
  ChildProcess StartWatcher() { return StartIdleWatcher(desktop_.Environment()); }

  // The input that starts an idle period, as a person's last key before leaving the desk.
  void TypeAKey() {
    desktop_.TypeAKey();
    last_input_ = std::chrono::steady_clock::now();
  }

  std::optional<pid_t> WaitUntilItShows(const ChildProcess& watcher) {
    return ::WaitUntilItShows(watcher, last_input_, covered_);
  }

  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff, kOutputs};
  TestClient window_{TestClient::Kind::kWindow, desktop_.Environment()};
  std::chrono::steady_clock::time_point last_input_ = std::chrono::steady_clock::now();
  const DesktopLook covered_ = [this](std::chrono::milliseconds within) {
    return desktop_.WaitForScreenshot(within, Covers(kOutput, {0, 1}, kOutputs)).has_value();
  };
  const DesktopLook uncovered_ = [this](std::chrono::milliseconds within) {
    return desktop_.WaitForScreenshot(within, ShowsTheDesktopUncovered).has_value();
  };
};

TEST_F(WaylandIdleWatcher, CoversEveryOutputEachIdlePeriodAndAKeyEndsIt) {
  auto watcher = StartWatcher();
  ASSERT_TRUE(uncovered_(0ms)) << "the desktop was covered from the start";
  TypeAKey();
  ASSERT_TRUE(WaitUntilItShows(watcher));
  TypeAKey();
  ASSERT_NO_FATAL_FAILURE(WaitUntilItHasGone(watcher, uncovered_));
  ASSERT_TRUE(WaitUntilItShows(watcher)) << "the second idle period showed nothing";
  EXPECT_EQ(watcher.StandardError(), "");
}

// What keeps the desktop from being idle for a while, and then stops: a person typing now and
// then, or a window holding an idle inhibitor until it goes, as a video player until it ends.
struct Keeping {
  const char* name;
  bool inhibitor;  // else a key each second
};

void PrintTo(const Keeping& keeping, std::ostream* out) { *out << keeping.name; }

class KeptAwake : public WaylandIdleWatcher, public testing::WithParamInterface<Keeping> {};

TEST_P(KeptAwake, NothingShowsUntilItStopsAndThenAfterTheIdleTime) {
  std::optional<TestClient> inhibiting;
  if (GetParam().inhibitor) inhibiting.emplace(TestClient::Kind::kIdleInhibitingWindow, desktop_.Environment());
  auto watcher = StartWatcher();
  TypeAKey();
  ASSERT_NO_FATAL_FAILURE(ExpectNothingShowsFor(watcher, 2 * kIdleTime, [&] {
    if (!GetParam().inhibitor) TypeAKey();
  }, uncovered_));
  if (inhibiting) {
    inhibiting.reset();
    last_input_ = std::chrono::steady_clock::now();
  }
  EXPECT_TRUE(WaitUntilItShows(watcher));
  EXPECT_EQ(watcher.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptAwake,
                         testing::Values(Keeping{"AKeyEachSecond", false}, Keeping{"AnIdleInhibitor", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The compositor gone ends the session the watcher watched, while it waits or while its
// screensaver shows, which goes with the compositor too and may say so itself.
class CompositorKilled : public WaylandIdleWatcher, public testing::WithParamInterface<bool> {};

TEST_P(CompositorKilled, EndsItWithOneLineAndStatusOneLeavingNothing) {
  const bool showing = GetParam();
  auto watcher = StartWatcher();
  TypeAKey();
  if (showing) {
    ASSERT_TRUE(WaitUntilItShows(watcher));
  } else {
    ASSERT_FALSE(watcher.WaitForExit(1s)) << "it ended; stderr: " << watcher.StandardError();
  }
  ASSERT_EQ(kill(desktop_.pid(), SIGKILL), 0);
  ASSERT_TRUE(EndsWithStatus(watcher, 1)) << "it ran on without its compositor";
  constexpr std::string_view kLine = "new-year-greeting: the Wayland compositor went away";
  std::vector<std::string> lines;
  std::istringstream error(watcher.StandardError());
  for (std::string line; std::getline(error, line);) lines.push_back(line);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLine), 1) << watcher.StandardError();
  if (!showing) {
    EXPECT_EQ(lines.size(), 1u) << watcher.StandardError();
  }
  EXPECT_EQ(watcher.GroupLeftRunning(), std::vector<pid_t>{});
}

INSTANTIATE_TEST_SUITE_P(When, CompositorKilled, testing::Bool(),
                         [](const auto& info) { return info.param ? "ItShows" : "ItWaits"; });

// KWin lets no other program see its output, and a screensaver that could not cover it would end
// at once: one that runs a second is taken for shown.
TEST(WaylandIdleWatcherOnKwin, StartsTheScreensaverEachIdlePeriodAndAMoveEndsIt) {
  const KwinDesktop desktop(kWidth, kHeight);
  wayland_harness::Pointer pointer(desktop.Environment());
  auto watcher = StartIdleWatcher(desktop.Environment());
  const DesktopLook running = [&](std::chrono::milliseconds within) {
    return x11_harness::PollUntil(within, [&] { return ChildrenOf(watcher).size() == 1; }) &&
           !x11_harness::PollUntil(1s, [&] { return ChildrenOf(watcher).empty(); });
  };
  const DesktopLook none = [&](std::chrono::milliseconds within) {
    return x11_harness::PollUntil(within, [&] { return ChildrenOf(watcher).empty(); });
  };
  for (int period = 0; period < 2; ++period) {
    pointer.MoveTo({100 + 50 * period, 100});
    const auto last_input = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntilItShows(watcher, last_input, running)) << "idle period " << period;
    pointer.MoveBy(50, 50);
    ASSERT_NO_FATAL_FAILURE(WaitUntilItHasGone(watcher, none));
  }
  EXPECT_EQ(watcher.StandardError(), "");
}

// Weston 10 and 14 offer neither ext-idle-notify nor KDE's idle protocol.
TEST(WaylandIdleWatcherOnWeston, SaysTheDesktopOffersNoIdleSignalAndEndsWithStatusOne) {
  const WestonDesktop desktop(kWidth, kHeight, WestonDesktop::Xwayland::kOff);
  auto watcher = StartIdleWatcher(desktop.Environment());
  ASSERT_TRUE(EndsWithStatus(watcher, 1));
  EXPECT_EQ(watcher.StandardError(),
            "new-year-greeting: this Wayland desktop offers no idle signal: neither ext_idle_notifier_v1 nor "
            "org_kde_kwin_idle\n");
}

// A Wayland session whose compositor is not there: no X server's idle time stands in for it.
TEST(WaylandIdleWatcherWithoutCompositor, SaysItCannotConnectAndEndsWithStatusOne) {
  const TempDir runtime;
  auto watcher = StartIdleWatcher(x11_harness::Environment()
                                      .Set("XDG_RUNTIME_DIR", runtime.path().string())
                                      .Set("WAYLAND_DISPLAY", "wayland-gone")
                                      .Set("DISPLAY", ":0"));
  ASSERT_TRUE(EndsWithStatus(watcher, 1));
  EXPECT_EQ(watcher.StandardError(), "new-year-greeting: cannot connect to the Wayland display \"wayland-gone\"\n");
}

}  // namespace
