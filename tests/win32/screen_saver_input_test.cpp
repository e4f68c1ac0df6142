/*
 * Feeds hand-made messages to ScreenSaverInput and checks which of them end the screen saver, with
 * no window or message loop. Presses and the wheel end it at once, while a pointer move is judged
 * by its distance from the first one. That makes the answer depend on earlier calls, so each test
 * starts with a new object and plays the row's earlier messages first.
 */
#include "display/win32/screen_saver_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fields other than these two stay zero. The default point is the place from which the later moves
// in the table are measured.
MSG Input(UINT message, POINT at = {500, 400}) {
  MSG taken{};
  taken.message = message;
  taken.pt = at;
  return taken;
}

struct InputCase {
  const char* name;
  std::vector<MSG> before;  // none of these may end it
  MSG last;
  bool ends;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class ScreenSaverEnds : public testing::TestWithParam<InputCase> {};

TEST_P(ScreenSaverEnds, OnInputAsEveryScreenSaverDoes) {
  ScreenSaverInput input;
  // These calls also set the state: the first move fixes the place that the last message is
  // measured from.
  for (const MSG& message : GetParam().before) ASSERT_FALSE(input.Ends(message));
  EXPECT_EQ(input.Ends(GetParam().last), GetParam().ends);
}

// A distance of 4 on either axis keeps it running, as (504, 396) and (496, 404) do from (500,
// 400); 5 on one axis ends it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenSaverEnds,
    testing::Values(InputCase{"Key", {}, Input(WM_KEYDOWN), true},
                    InputCase{"AltKey", {}, Input(WM_SYSKEYDOWN), true},
                    InputCase{"LeftButton", {}, Input(WM_LBUTTONDOWN), true},
                    InputCase{"RightButton", {}, Input(WM_RBUTTONDOWN), true},
                    InputCase{"MiddleButton", {}, Input(WM_MBUTTONDOWN), true},
                    InputCase{"SideButton", {}, Input(WM_XBUTTONDOWN), true},
                    InputCase{"Wheel", {}, Input(WM_MOUSEWHEEL), true},
                    // The move Windows reports as the window appears under the pointer.
                    InputCase{"FirstMove", {}, Input(WM_MOUSEMOVE, {900, 10}), false},
                    InputCase{"SmallMoves", {Input(WM_MOUSEMOVE), Input(WM_MOUSEMOVE, {504, 396})},
                              Input(WM_MOUSEMOVE, {496, 404}), false},
                    InputCase{"MoveRight", {Input(WM_MOUSEMOVE)}, Input(WM_MOUSEMOVE, {505, 400}), true},
                    InputCase{"MoveUp", {Input(WM_MOUSEMOVE)}, Input(WM_MOUSEMOVE, {500, 395}), true},
                    // Small steps add up: each is measured from the first place.
                    InputCase{"CreepingAway",
                              {Input(WM_MOUSEMOVE), Input(WM_MOUSEMOVE, {503, 400})}, Input(WM_MOUSEMOVE, {506, 400}),
                              true},
                    InputCase{"KeyRelease", {}, Input(WM_KEYUP), false},
                    InputCase{"ButtonRelease", {}, Input(WM_LBUTTONUP), false},
                    InputCase{"Paint", {}, Input(WM_PAINT), false}),
    testing::PrintToStringParamName());

}  // namespace
