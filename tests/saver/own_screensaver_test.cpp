// The greeting as a screensaver of its own (--saver), as an idle daemon such as xidlehook or
// xss-lock starts it on X11: on a screen that RandR splits into two monitors, above another program's
// window, each monitor shows a scene of its own, the pointer is hidden, and the input that ends a
// screensaver ends it with status 0, while a nudge of the mouse does not. It grabs nothing: a locker
// started while it runs locks the screen above it, and the keys that end it reach no window beneath,
// nor one that took the focus while it showed, under Openbox too.
// A second one on the display says so and ends with status 1. SIGTERM ends it, however its parent
// left that signal. Monitors that go and come while it runs are dropped and covered.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ends_with_status.h"
#include "greeting_session.h"
#include "host_view.h"
#include "items_on_screen.h"
#include "parent_signals.h"
#include "screensaver/one_per_display.h"
#include "x11/cursor.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/keyboard_focus.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/screen_mode.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"
#include "x11/window_manager.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Point;
using x11_harness::Rect;

namespace {

// Two monitors side by side on one screen, as xrandr --setmonitor splits it.
constexpr Rect kLeftMonitor{0, 0, 1024, 768}, kRightMonitor{1024, 0, 1024, 768};
constexpr ScreenSize kScreen{2048, 768};
// Another program's window over the whole screen, in a colour no item has.
constexpr x11_harness::Rgb kOtherWindowColour{120, 0, 0};
// Where the pointer stands when the screensaver starts: on the left monitor, away from its edges.
constexpr Point kPointerAtStart{500, 400};
// The colour a locker started with `i3lock -c ff0000` paints the screen in; no item has it. With
// `-u` it draws nothing else, not even as keys are typed into it.
constexpr x11_harness::Rgb kLockerColour{255, 0, 0};
// A window that maps while the screensaver shows, such as a dialog, in a colour of its own.
constexpr Rect kNewcomerPlace{300, 200, 400, 300};
constexpr x11_harness::Rgb kNewcomerColour{0, 120, 0};

bool ShowsOnly(const Image& shot, x11_harness::Rgb colour) {
  return CountPixels(shot, shot.bounds(), x11_harness::Near(colour, 0)) == shot.width() * shot.height();
}

bool ShowsOnlyTheOtherWindow(const Image& shot) { return ShowsOnly(shot, kOtherWindowColour); }

// The window that stands over exactly `monitor`, topmost first: the screensaver's.
std::optional<x11_harness::XWindow> WindowOver(x11_harness::XConnection& x, const Rect& monitor) {
  const x11_harness::WindowGeometry place{monitor.left, monitor.top, monitor.width, monitor.height, 0};
  const std::vector<x11_harness::XWindow> windows = x11_harness::ChildrenOf(x, x.root());
  for (auto window = windows.rbegin(); window != windows.rend(); ++window)
    if (x11_harness::Viewable(x, *window) && x11_harness::GeometryOf(x, *window) == place) return *window;
  return std::nullopt;
}

class OwnScreensaver : public testing::Test {
 protected:
  OwnScreensaver() {
    x11_harness::SetMonitor(server_.display_name(), "left", kLeftMonitor, "screen");
    x11_harness::SetMonitor(server_.display_name(), "right", kRightMonitor, "none");
    x11_harness::MovePointer(x_, kPointerAtStart);
  }

  x11_harness::ChildProcess StartSaver(const x11_harness::SignalsAtStart& at_start = {}) {
    return StartHostedGreeting(server_.display_name(), {"--saver"}, std::nullopt, at_start);
  }

  // Whether `area` of the screen shows the sky from edge to edge within the time a cover may take.
  bool Covered(const Rect& area) { return WaitForView(x_, area, kCoverTimeout, IsSkyBlueEdgeToEdge).has_value(); }

  // Waits until the screensaver covers both monitors: by then it hears every input, which it asks
  // for before it shows.
  void WaitUntilBothCovered(const x11_harness::ChildProcess& saver) {
    ASSERT_TRUE(Covered(kLeftMonitor)) << "the left monitor was never covered; stderr: " << saver.StandardError();
    ASSERT_TRUE(Covered(kRightMonitor)) << "the right monitor was never covered; stderr: " << saver.StandardError();
  }

  // Waits until the screensaver, started while `other_window_` had the focus, covers both monitors
  // and has taken the focus.
  void WaitUntilCoveredAndFocused(const x11_harness::ChildProcess& saver) {
    ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
    ASSERT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return !OtherWindowsFocus(); }))
        << "the screensaver never took the focus";
  }

  // Starts the real i3lock, as an idle daemon does, and expects it to cover the screen, its grab to
  // end the screensaver with status 0, and a key typed then to be the locker's, which runs on.
  void ExpectALockerToEndIt(x11_harness::ChildProcess& saver) {
    x11_harness::ChildProcess locker({"i3lock", "-n", "-u", "-c", "ff0000"},
                                     x11_harness::Environment().Set("DISPLAY", server_.display_name()).Entries());
    EXPECT_TRUE(WaitForView(x_, {0, 0, kScreen.width, kScreen.height}, kCoverTimeout,
                            [](const Image& shot) { return ShowsOnly(shot, kLockerColour); }))
        << "the locker never covered the screen; its stderr: " << locker.StandardError();
    ASSERT_TRUE(EndsWithStatus(saver, 0)) << "the locker's grab did not end the screensaver";
    EXPECT_EQ(saver.StandardError(), "");
    EXPECT_TRUE(x11_harness::KeyboardIsGrabbed(x_)) << "the locker does not hold the keyboard";
    x11_harness::TapKey(x_, "Return");
    EXPECT_FALSE(locker.WaitForExit(0ms)) << "the locker ended; its stderr: " << locker.StandardError();
    EXPECT_TRUE(ShowsOnly(x11_harness::TakeScreenshot(x_), kLockerColour)) << "the locker no longer covers the screen";
  }

  // Ends the screensaver with a key, as a person coming back does, and expects the key to reach
  // none of the test's windows and the focus to be on `focus` then.
  void EndWithAKeyLeavingTheFocusTo(x11_harness::ChildProcess& saver, x11_harness::XWindow focus) {
    x11_harness::TapKey(x_, "Return");
    ASSERT_TRUE(EndsWithStatus(saver, 0)) << "a key did not end it";
    EXPECT_EQ(saver.StandardError(), "");
    EXPECT_EQ(x11_harness::KeyPressesHeard(x_, other_window_.id()), 0) << "the key reached the window beneath";
    if (newcomer_) {
      EXPECT_EQ(x11_harness::KeyPressesHeard(x_, newcomer_->id()), 0) << "the key reached the newcomer";
    }
    EXPECT_EQ(x11_harness::FocusedWindow(x_), focus) << "the focus is not where it belongs";
  }

  // Whether the focus is on a window of the test's own or on none of the screensaver's.
  bool OtherWindowsFocus() {
    const x11_harness::XWindow focus = x11_harness::FocusedWindow(x_);
    return focus == other_window_.id() || (newcomer_ && focus == newcomer_->id());
  }

  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow other_window_{x_, {0, 0, kScreen.width, kScreen.height}, kOtherWindowColour};
  std::optional<x11_harness::PlainWindow> newcomer_;  // a window that maps while the screensaver shows
};

// The pointer starts on the right monitor here, and on the left one in the nudge's test: any move
// from one to the other would end the screensaver.
TEST_F(OwnScreensaver, ShowsASceneOfItsOwnOnEachMonitorAboveOtherWindowsWithThePointerHidden) {
  x11_harness::MovePointer(x_, {kRightMonitor.left + 600, 300});
  auto saver = StartSaver();
  for (const Rect& monitor : {kLeftMonitor, kRightMonitor}) ExpectSceneRunsIn(x_, monitor, kOtherWindowColour);
  EXPECT_TRUE(x11_harness::IsPointerBlank(x_));
  EXPECT_FALSE(saver.WaitForExit(0ms)) << "it ended by itself, stderr: " << saver.StandardError();
}

struct EndingCase {
  const char* name;
  std::function<void(x11_harness::XConnection&)> act;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

void PressAndRelease(x11_harness::XConnection& x, x11_harness::Button button) {
  x11_harness::PressButton(x, button);
  x11_harness::ReleaseButton(x, button);
}

class OwnScreensaverEnds : public OwnScreensaver, public testing::WithParamInterface<EndingCase> {};

TEST_P(OwnScreensaverEnds, WithStatusZero) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  ASSERT_FALSE(saver.WaitForExit(0ms)) << "it ended by itself, stderr: " << saver.StandardError();
  GetParam().act(x_);
  ASSERT_TRUE(EndsWithStatus(saver, 0)) << "the input did not end it";
  EXPECT_EQ(saver.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, OwnScreensaverEnds, testing::Values(
    EndingCase{"Key", [](auto& x) { x11_harness::TapKey(x, "space"); }},
    EndingCase{"LeftButton", [](auto& x) { PressAndRelease(x, x11_harness::Button::kLeft); }},
    EndingCase{"RightButton", [](auto& x) { PressAndRelease(x, x11_harness::Button::kRight); }},
    EndingCase{"WheelUp", [](auto& x) { PressAndRelease(x, x11_harness::Button::kWheelUp); }},
    EndingCase{"WheelRight", [](auto& x) { PressAndRelease(x, x11_harness::Button::kWheelRight); }},
    EndingCase{"MoveOfTwentyPixels", [](auto& x) { x11_harness::MovePointerBy(x, 20, 0); }},
    EndingCase{"MoveToTheOtherMonitor", [](auto& x) { x11_harness::MovePointer(x, {kRightMonitor.left + 500, 400}); }}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// SIGTERM is how an idle daemon stops its command when the user comes back, within a second, even
// where the daemon left it blocked or ignored.
class OwnScreensaverTerminated : public OwnScreensaver, public testing::WithParamInterface<ParentSignals> {};

TEST_P(OwnScreensaverTerminated, EndsWithStatusZeroWithinASecond) {
  auto saver = StartSaver(GetParam().at_start);
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  const x11_harness::ExitStatus status = saver.Terminate(1s);
  EXPECT_TRUE(status.exited && status.code == 0) << x11_harness::Describe(status);
  EXPECT_EQ(saver.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Parents, OwnScreensaverTerminated, testing::ValuesIn(kParentSignals),
                         testing::PrintToStringParamName());

// A shaken desk moves the pointer a little; the screensaver stays until a real move.
TEST_F(OwnScreensaver, ANudgeOfTwoPixelsDoesNotEndItAndAMoveAfterItDoes) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  x11_harness::MovePointerBy(x_, 2, -2);
  EXPECT_FALSE(saver.WaitForExit(1s)) << "a nudge of two pixels ended it";
  EXPECT_TRUE(x11_harness::IsPointerBlank(x_));
  x11_harness::MovePointerBy(x_, 4, 0);
  ASSERT_TRUE(EndsWithStatus(saver, 0)) << "a move of six pixels from where the pointer stood did not end it";
}

// The fault a user met: a locker that an idle daemon starts while the screensaver shows, as
// `xidlehook --timer 300 'new-year-greeting --saver' '' --timer 600 'i3lock' ''` does, was refused
// the keyboard and the pointer and left the session unlocked. Now it locks above the screensaver,
// whose end its grab brings; keys typed then are the locker's, and it runs on.
TEST_F(OwnScreensaver, ALockerStartedWhileItShowsLocksAboveItAndEndsIt) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  ExpectALockerToEndIt(saver);
}

// The window that had the focus, as an editor has it, hears none of the keys that end the
// screensaver, and has the focus again once it has gone: the next key is the editor's.
TEST_F(OwnScreensaver, KeysThatEndItReachNoWindowBeneathWhichGetsItsFocusBack) {
  x11_harness::FocusAndListenForKeys(x_, other_window_.id());
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilCoveredAndFocused(saver));
  ASSERT_NO_FATAL_FAILURE(EndWithAKeyLeavingTheFocusTo(saver, other_window_.id()));
  x11_harness::TapKey(x_, "space");
  EXPECT_EQ(x11_harness::KeyPressesHeard(x_, other_window_.id()), 1) << "the window beneath hears no keys at all";
}

// The focus moving to the screensaver's window on the other monitor stays with the screensaver: it
// is not taken back, and the window that had it at the start gets it back at the end.
TEST_F(OwnScreensaver, TheFocusMovingBetweenItsWindowsIsNoLoss) {
  x11_harness::FocusAndListenForKeys(x_, other_window_.id());
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilCoveredAndFocused(saver));
  const std::optional<x11_harness::XWindow> right = WindowOver(x_, kRightMonitor);
  ASSERT_TRUE(right) << "no window stands over the right monitor";
  ASSERT_NE(x11_harness::FocusedWindow(x_), *right) << "the focus started on the right monitor's window";
  x11_harness::GiveFocus(x_, *right);
  EXPECT_FALSE(saver.WaitForExit(300ms)) << "it ended, stderr: " << saver.StandardError();
  EXPECT_EQ(x11_harness::FocusedWindow(x_), *right) << "it moved the focus from its own window";
  EndWithAKeyLeavingTheFocusTo(saver, other_window_.id());
}

// A program that gives its window the focus back whenever the screensaver takes it, as a window
// manager might insist on its own: the screensaver lets it have the focus after a few times rather
// than fight for ever, and a key still ends it, leaving the focus where it is by then.
TEST_F(OwnScreensaver, LetsAProgramThatFightsForTheFocusHaveItAndStillEnds) {
  x11_harness::FocusAndListenForKeys(x_, other_window_.id());
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilCoveredAndFocused(saver));
  x11_harness::GiveFocus(x_, other_window_.id());
  EXPECT_GT(x11_harness::FightForFocus(x_, other_window_.id(), 2s), 0) << "it never took the focus back";
  EXPECT_EQ(x11_harness::FightForFocus(x_, other_window_.id(), 1s), 0) << "it fights on";
  EXPECT_EQ(x11_harness::FocusedWindow(x_), other_window_.id());
  newcomer_.emplace(x_, kNewcomerPlace, kNewcomerColour, std::nullopt, x11_harness::kKeysAndFocus);
  x11_harness::GiveFocus(x_, newcomer_->id());
  ASSERT_FALSE(saver.WaitForExit(0ms)) << "it ended, stderr: " << saver.StandardError();
  x11_harness::TapKey(x_, "space");
  ASSERT_TRUE(EndsWithStatus(saver, 0)) << "a key did not end it";
  EXPECT_EQ(x11_harness::FocusedWindow(x_), newcomer_->id()) << "it took the focus as it ended";
}

// One screensaver a display: a second says so in one line and ends, and the first runs on until a
// key ends it.
TEST_F(OwnScreensaver, ASecondOneSaysThatOneRunsAndTheFirstRunsOn) {
  auto first = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(first));
  auto second = StartSaver();
  ASSERT_TRUE(EndsWithStatus(second, 1)) << "the second was not turned away";
  EXPECT_EQ(second.StandardError(), "new-year-greeting: " + std::string(kSaverAlreadyRuns) + "\n");
  ASSERT_FALSE(first.WaitForExit(0ms)) << "the first ended, stderr: " << first.StandardError();
  EXPECT_TRUE(Covered(kLeftMonitor));
  x11_harness::TapKey(x_, "space");
  ASSERT_TRUE(EndsWithStatus(first, 0)) << "a key did not end the first";
}

// Two started at once, as two idle daemons might: one of them shows, and the other says that one
// runs.
TEST_F(OwnScreensaver, OfTwoStartedAtOnceOneRunsAndTheOtherSaysSo) {
  std::array savers{StartSaver(), StartSaver()};
  std::optional<std::size_t> refused;
  x11_harness::PollUntil(kExitTimeout, [&] {
    for (std::size_t i = 0; i < savers.size(); ++i)
      if (savers[i].WaitForExit(0ms)) refused = i;
    return refused.has_value();
  });
  ASSERT_TRUE(refused) << "both ran on";
  EXPECT_TRUE(EndsWithStatus(savers[*refused], 1));
  x11_harness::ChildProcess& runs = savers[1 - *refused];
  EXPECT_EQ(savers[*refused].StandardError(), "new-year-greeting: " + std::string(kSaverAlreadyRuns) + "\n");
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(runs));
  ASSERT_FALSE(runs.WaitForExit(0ms)) << "both ended; stderr: " << runs.StandardError();
  x11_harness::TapKey(x_, "space");
  ASSERT_TRUE(EndsWithStatus(runs, 0)) << "a key did not end the one that runs";
}

TEST_F(OwnScreensaver, DropsAMonitorThatGoesAndCoversOneThatComes) {
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilBothCovered(saver));
  x11_harness::DeleteMonitor(server_.display_name(), "right");
  EXPECT_TRUE(WaitForView(x_, kRightMonitor, kCoverTimeout, ShowsOnlyTheOtherWindow))
      << "the scene stayed where the monitor went";
  EXPECT_TRUE(Covered(kLeftMonitor)) << "the monitor that stayed lost its scene";

  // A monitor of another size, where the right one was.
  const Rect returned{kRightMonitor.left, 0, 800, 600};
  x11_harness::SetMonitor(server_.display_name(), "returned", returned, "none");
  ExpectSceneRunsIn(x_, returned, kOtherWindowColour);
  EXPECT_TRUE(ShowsOnlyTheOtherWindow(x11_harness::TakeScreenshot(x_, {returned.left, 600, 800, 168})))
      << "the scene reaches below the new monitor";
  EXPECT_TRUE(x11_harness::IsPointerBlank(x_));
  EXPECT_FALSE(saver.WaitForExit(0ms)) << "it ended, stderr: " << saver.StandardError();
}

// A window that maps while the screensaver shows and is given the focus by the window manager, as a
// new window is, and then takes it again itself or not, as an application that raises itself does.
struct Newcomer {
  const char* name;
  bool takes_the_focus_again;
};

void PrintTo(const Newcomer& c, std::ostream* out) { *out << c.name; }

class OwnScreensaverUnderOpenbox : public OwnScreensaver, public testing::WithParamInterface<Newcomer> {
 protected:
  // Maps the newcomer over the screensaver once it shows, and waits until the newcomer has had the
  // focus and the screensaver has it again, each time the newcomer gets it.
  void MapNewcomer() {
    newcomer_.emplace(x_, kNewcomerPlace, kNewcomerColour, std::nullopt, x11_harness::kKeysAndFocus);
    ASSERT_NO_FATAL_FAILURE(WaitUntilFocusedAndTakenBack("Openbox never gave the newcomer the focus"));
    if (!GetParam().takes_the_focus_again) return;
    x11_harness::GiveFocus(x_, newcomer_->id());
    ASSERT_NO_FATAL_FAILURE(WaitUntilFocusedAndTakenBack("the newcomer never took the focus itself"));
  }

  void WaitUntilFocusedAndTakenBack(const char* never_focused) {
    ASSERT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return x11_harness::FocusesGot(x_, newcomer_->id()) > 0; }))
        << never_focused;
    ASSERT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return !OtherWindowsFocus(); }))
        << "the newcomer kept the focus";
  }

  x11_harness::WindowManager window_manager_{server_.display_name(), x_};
};

// The faults a user met: the key that ended the screensaver reached a window focused meanwhile, and
// the focus then went back to the window that had it before, away from the newcomer. Now the
// screensaver keeps its keys, and the newcomer gets the focus when it ends, as it would have
// without a screensaver.
TEST_P(OwnScreensaverUnderOpenbox, AWindowFocusedWhileItShowsHearsNoKeyThatEndsItAndHasTheFocusAfter) {
  x11_harness::FocusAndListenForKeys(x_, other_window_.id());
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilCoveredAndFocused(saver));
  ASSERT_NO_FATAL_FAILURE(MapNewcomer());
  ASSERT_NO_FATAL_FAILURE(EndWithAKeyLeavingTheFocusTo(saver, newcomer_->id()));
  x11_harness::TapKey(x_, "Return");
  EXPECT_EQ(x11_harness::KeyPressesHeard(x_, newcomer_->id()), 1) << "the newcomer hears no keys at all";
}

// A newcomer that goes again while the screensaver shows, as a notification does, leaves the focus
// at the end to the window that had it before.
TEST_P(OwnScreensaverUnderOpenbox, AWindowFocusedWhileItShowsThatGoesLeavesTheFocusToTheOneBefore) {
  x11_harness::FocusAndListenForKeys(x_, other_window_.id());
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilCoveredAndFocused(saver));
  ASSERT_NO_FATAL_FAILURE(MapNewcomer());
  newcomer_.reset();
  EndWithAKeyLeavingTheFocusTo(saver, other_window_.id());
}

// After a newcomer had the focus, a locker's grab still reaches the screensaver and ends it, and
// the keys typed then are the locker's.
TEST_P(OwnScreensaverUnderOpenbox, ALockerStartedAfterAWindowWasFocusedEndsIt) {
  x11_harness::FocusAndListenForKeys(x_, other_window_.id());
  auto saver = StartSaver();
  ASSERT_NO_FATAL_FAILURE(WaitUntilCoveredAndFocused(saver));
  ASSERT_NO_FATAL_FAILURE(MapNewcomer());
  ASSERT_NO_FATAL_FAILURE(ExpectALockerToEndIt(saver));
  EXPECT_EQ(x11_harness::KeyPressesHeard(x_, newcomer_->id()), 0) << "a key reached the newcomer";
  EXPECT_EQ(x11_harness::FocusedWindow(x_), newcomer_->id()) << "the newcomer will not have the focus once unlocked";
}

INSTANTIATE_TEST_SUITE_P(Newcomers, OwnScreensaverUnderOpenbox, testing::Values(
    Newcomer{"FocusedByOpenbox", false},
    Newcomer{"FocusedByOpenboxAndTakingItAgain", true}),
    [](const testing::TestParamInfo<Newcomer>& info) { return std::string(info.param.name); });

}  // namespace
