// Started by the xscreensaver daemon as its one module, the greeting draws its whole scene inside
// the window the daemon gives it and nowhere else, and is gone as soon as the daemon unblanks.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "greeting_session.h"
#include "host_view.h"
#include "items_on_screen.h"
#include "module_process.h"
#include "shared_copy.h"
#include "x11/client_windows.h"
#include "x11/fake_input.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"
#include "x11/xvfb_server.h"
#include "xscreensaver_daemon.h"

using namespace std::chrono_literals;
using x11_harness::XWindow;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// xscreensaver takes no notice of activity, nor of -deactivate, for a moment after it blanks.
constexpr auto kDaemonDeaf = 2500ms;
// The colour of the daemon's window, which no item but the greeting has.
constexpr x11_harness::Rgb kDaemonBlack{0, 0, 0};
// How soon the greeting must be gone once the daemon unblanks.
constexpr auto kGoneTimeout = 1s;

class XScreenSaver : public testing::Test {
 protected:
  // The daemon has blanked the screen and started the greeting in the window it gave it.
  struct Module {
    pid_t pid;
    XWindow host;
  };

  // The windows the greeting has made, found while it runs: X-Resource finds no client for a
  // process that has ended.
  std::vector<XWindow> WindowsOf(const Module& module) {
    const std::vector<XWindow> windows = x11_harness::WindowsOfProcess(x_, module.pid);
    EXPECT_FALSE(windows.empty()) << "no window of the greeting's found while it runs";
    return windows;
  }

  Module Activate() {
    daemon_.Activate();
    activated_at_ = std::chrono::steady_clock::now();
    std::optional<pid_t> pid;
    std::optional<XWindow> host;
    x11_harness::PollUntil(kDrawTimeout, [&] {
      pid = RunningProcessOf(greeting_.path());
      return pid && (host = SaverWindowOf(*pid));
    });
    if (!pid || !host) throw std::runtime_error("the daemon did not start the greeting: " + daemon_.Log());
    return {*pid, *host};
  }

  // Waits out the moment after blanking in which the daemon takes no notice of anything.
  void WaitUntilDaemonListens() const { std::this_thread::sleep_until(activated_at_ + kDaemonDeaf); }

  // The greeting has ended, and the host's window and every window the greeting made with it.
  bool Gone(const Module& module, const std::vector<XWindow>& windows) {
    return ProcessEnded(module.pid) && !Viewable(x_, module.host) &&
           std::none_of(windows.begin(), windows.end(),
                        [&](XWindow window) { return GeometryOf(x_, window).has_value(); });
  }

  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  SharedCopy greeting_{GREETING_BINARY};
  // The entry as the README tells a user to add it, with the program's path for its name.
  XScreenSaverDaemon daemon_{server_.display_name(), "\"New Year Greeting\"  " + greeting_.path().string() + " --root"};
  std::chrono::steady_clock::time_point activated_at_;
};

TEST_F(XScreenSaver, GreetingRunsInsideTheDaemonsWindowOnly) {
  const Module module = Activate();
  // The crawler's pace is timed below against the wall clock: the greeting must not run behind the
  // rest of the machine, as it would at the priority the daemon gives its modules by default.
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(module.pid)), getpriority(PRIO_PROCESS, 0))
      << "the greeting's nice value differs from the test's";
  const auto host = AreaOf(x_, module.host);
  ASSERT_TRUE(host) << "the daemon's window is gone";
  EXPECT_EQ(*host, (x11_harness::Rect{0, 0, kScreen.width, kScreen.height})) << "the daemon blanks the whole screen";
  ExpectSceneRunsIn(x_, *host, kDaemonBlack);
  ExpectShowsOnlyInside(x_, module.pid, module.host);
  EXPECT_FALSE(ProcessEnded(module.pid)) << "the greeting ended while the screen was blank:\n" << daemon_.Log();
}

TEST_F(XScreenSaver, DeactivatingEndsTheGreetingWithinASecond) {
  const Module module = Activate();
  ASSERT_TRUE(WaitForView(x_, AreaOf(x_, module.host).value(), kDrawTimeout, GreetingAllOver)) << daemon_.Log();
  const std::vector<XWindow> windows = WindowsOf(module);
  WaitUntilDaemonListens();
  daemon_.Deactivate();
  EXPECT_TRUE(x11_harness::PollUntil(kGoneTimeout, [&] { return Gone(module, windows); })) << daemon_.Log();
}

// What a person does at a blank screen to have the desktop back. xscreensaver 6 hears the pointer
// through XInput 2's raw motion, which an absolute move on Xvfb does not make; a mouse moves relatively.
struct Activity {
  const char* name;
  void (*act)(x11_harness::XConnection&);
};

void PrintTo(const Activity& activity, std::ostream* out) { *out << activity.name; }

const Activity kActivities[] = {
    {"KeyPress", [](x11_harness::XConnection& x) { x11_harness::TapKey(x, "space"); }},
    {"Click", [](x11_harness::XConnection& x) { x11_harness::Click(x, {500, 400}, x11_harness::Button::kLeft); }},
    {"MouseMove", [](x11_harness::XConnection& x) { x11_harness::MovePointerBy(x, 40, 30); }},
};

class Unblanking : public XScreenSaver, public testing::WithParamInterface<Activity> {};

TEST_P(Unblanking, EndsTheGreetingWithinASecond) {
  const Module module = Activate();
  ASSERT_TRUE(WaitForView(x_, AreaOf(x_, module.host).value(), kDrawTimeout, GreetingAllOver)) << daemon_.Log();
  const std::vector<XWindow> windows = WindowsOf(module);
  WaitUntilDaemonListens();
  GetParam().act(x_);
  EXPECT_TRUE(x11_harness::PollUntil(kGoneTimeout, [&] { return Gone(module, windows); })) << daemon_.Log();
}

INSTANTIATE_TEST_SUITE_P(Activities, Unblanking, testing::ValuesIn(kActivities), testing::PrintToStringParamName());

}  // namespace
