// Only a left click on the bare background ends the greeting; nothing else a person does with the
// mouse or the keyboard has any effect. Every case ends with such a click, which shows that input
// reached the greeting and that it still responds.
#include <gtest/gtest.h>

#include <functional>

#include "background_click.h"
#include "greeting_session.h"
#include "items_on_screen.h"
#include "x11/cursor.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::Button;
using x11_harness::Image;
using x11_harness::Point;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// Long enough for the greeting to have handled the input, and for some of its timers to fire.
constexpr auto kNoEffectPeriod = 1s;

// A frame in which `test` finds a pixel, and the first such pixel.
Point WaitForPixel(GreetingSession& session, const x11_harness::PixelTest& test, const char* what) {
  // The predicate stores the pixel as it tests the frame, so the point returned comes from the
  // very frame that was accepted. After a timeout the last search has left `found` empty, which is
  // why it is checked here instead of the call's result.
  std::optional<Point> found;
  session.WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return (found = x11_harness::FindPixel(shot, shot.bounds(), test)).has_value();
  });
  if (!found) throw std::runtime_error(std::string("no ") + what + " on the screen");
  return *found;
}

using Action = std::function<void(GreetingSession&)>;

// The search and the click happen when the action runs, since the table of inputs is built before
// any session exists. Capturing by value is needed for the same reason: the parameters are gone by
// the time the action runs, and references to them would dangle.
Action LeftClickOnItem(const x11_harness::PixelTest& ink, const char* item) {
  return [=](GreetingSession& session) {
    x11_harness::Click(session.x(), WaitForPixel(session, ink, item), Button::kLeft);
  };
}

// Looks for the same kind of point as the closing left click does, so that the button is the only
// difference between the two.
Action ClickOnBackground(Button button) {
  return [=](GreetingSession& session) { x11_harness::Click(session.x(), WaitForBackgroundPoint(session), button); };
}

// The points all lie inside the 1024x768 screen, and no button is pressed on the way.
void MovePointerAround(GreetingSession& session) {
  for (const Point to : {Point{10, 10}, Point{500, 400}, Point{1000, 700}, Point{300, 600}})
    x11_harness::MovePointer(session.x(), to);
}

void TapKeys(GreetingSession& session) {
  for (const char* key : {"Escape", "space", "Return", "q", "F4"}) x11_harness::TapKey(session.x(), key);
}

// One case of the table below: the desktop to start the session on and the input to give it.
// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Input {
  const char* name;
  Desktop desktop;
  Action act;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName builds the test's
// name from what it prints.
void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

const Input kInputsWithoutEffect[] = {
    {"LeftClickOnClock", Desktop::kBareServer, LeftClickOnItem(IsClockInk, "clock")},
    {"LeftClickOnGreeting", Desktop::kBareServer, LeftClickOnItem(IsGreetingInk, "greeting")},
    {"LeftClickOnClockUnderOpenbox", Desktop::kOpenbox, LeftClickOnItem(IsClockInk, "clock")},
    {"LeftClickOnGreetingUnderOpenbox", Desktop::kOpenbox, LeftClickOnItem(IsGreetingInk, "greeting")},
    {"RightClickOnBackground", Desktop::kBareServer, ClickOnBackground(Button::kRight)},
    {"MiddleClickOnBackground", Desktop::kBareServer, ClickOnBackground(Button::kMiddle)},
    {"PointerMoves", Desktop::kBareServer, MovePointerAround},
    {"Keys", Desktop::kBareServer, TapKeys},
};

class InputWithoutEffect : public testing::TestWithParam<Input> {};

TEST_P(InputWithoutEffect, LeavesTheGreetingRunning) {
  GreetingSession session(kScreen, GetParam().desktop);
  GetParam().act(session);
  // The message is evaluated only when the assertion fails, that is, once the greeting has ended
  // and there is an exit status to describe. The assertion also leaves the test then, so no
  // closing click is tried on a greeting that is gone.
  ASSERT_TRUE(session.RunsFor(kNoEffectPeriod)) << Describe(*session.program().WaitForExit(0ms));
  ExpectEndsOnBackgroundClick(session);
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputWithoutEffect, testing::ValuesIn(kInputsWithoutEffect),
                         testing::PrintToStringParamName());

class OnDesktop : public testing::TestWithParam<Desktop> {};

TEST_P(OnDesktop, WindowCoversTheScreenWithoutFrame) {
  GreetingSession session(kScreen, GetParam());
  const x11_harness::WindowGeometry screen{0, 0, kScreen.width, kScreen.height, 0};
  EXPECT_TRUE(session.WaitUntilWindowCoversScreen(kCoverTimeout))
      << "the window is " << testing::PrintToString(GeometryOf(session.x(), session.window()));
  // A window manager may put the window inside a frame window of its own. The greeting's window
  // covering the screen does not rule that out, so the outermost window must have the screen's
  // geometry too.
  const auto top_level = TopLevelOf(session.x(), session.window());
  ASSERT_TRUE(top_level);
  EXPECT_EQ(GeometryOf(session.x(), *top_level), screen) << "a frame shows around the window";
}

TEST_P(OnDesktop, LeftClickOnBackgroundEndsItAndBringsThePointerBack) {
  GreetingSession session(kScreen, GetParam());
  // An ASSERT inside the helper returns only from the helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(ExpectEndsOnBackgroundClick(session));
  EXPECT_TRUE(x11_harness::PollUntil(5s, [&] { return x11_harness::IsPointerShown(session.x()); }));
}

TEST_P(OnDesktop, LeftClickEndsItOnReleaseNotOnPress) {
  GreetingSession session(kScreen, GetParam());
  // The pointer moves first because a press lands wherever the pointer is. It then stays put, so
  // press and release fall on the same point, with the button held for the whole of
  // kNoEffectPeriod in between.
  x11_harness::MovePointer(session.x(), WaitForBackgroundPoint(session));
  x11_harness::PressButton(session.x(), Button::kLeft);
  ASSERT_TRUE(session.RunsFor(kNoEffectPeriod)) << "the press alone ended the greeting";
  x11_harness::ReleaseButton(session.x(), Button::kLeft);
  ExpectEndsWithStatusZero(session, "the release did not end the greeting");
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnDesktop, testing::Values(Desktop::kBareServer, Desktop::kOpenbox),
                         testing::PrintToStringParamName());

}  // namespace
