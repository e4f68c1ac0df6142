// Only a left click on the bare background ends the greeting for Windows; a click on its text
// changes nothing.
#include <gtest/gtest.h>

#include "background_click.h"
#include "items_on_screen.h"
#include "wine_session.h"
#include "x11/cursor.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::Image;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// Long enough for the greeting to have handled the click, and for many fast ticks.
constexpr auto kNoEffectPeriod = 1s;

struct Text {
  const char* name;
  x11_harness::PixelTest ink;
};

void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

class WineClickOnText : public testing::TestWithParam<Text> {};

TEST_P(WineClickOnText, LeavesTheGreetingRunningUntilABackgroundClick) {
  WineSession session(kScreen);
  std::optional<x11_harness::Point> ink;
  // Until the window has drawn, the screen is black, which passes for the greeting's ink.
  session->WaitForScreenshot(kDrawTimeout, [&](const Image& shot) {
    return ClockDrawn(shot) && (ink = FindPixel(shot, shot.bounds(), GetParam().ink)).has_value();
  });
  ASSERT_TRUE(ink) << "no " << GetParam().name << " on the screen";
  x11_harness::Click(session->x(), *ink, x11_harness::Button::kLeft);
  ASSERT_TRUE(session->RunsFor(kNoEffectPeriod)) << Describe(*session->program().WaitForExit(0ms));
  EXPECT_TRUE(x11_harness::Viewable(session->x(), session->window()));
  ExpectEndsOnBackgroundClick(*session);
}

INSTANTIATE_TEST_SUITE_P(Texts, WineClickOnText,
                         testing::Values(Text{"Clock", IsClockInk}, Text{"Greeting", IsGreetingInk}),
                         testing::PrintToStringParamName());

TEST(WineClick, OnTheBackgroundEndsItWithStatusZeroAndBringsThePointerBack) {
  WineSession session(kScreen);
  ASSERT_NO_FATAL_FAILURE(ExpectEndsOnBackgroundClick(*session));
  EXPECT_TRUE(x11_harness::PollUntil(5s, [&] { return x11_harness::IsPointerShown(session->x()); }));
}

}  // namespace
