/*
 * Feeds runs of key, button, wheel and pointer inputs to an EndingInput and checks which of them
 * ends the screensaver. Each case builds a fresh object, passes it the inputs that must not end
 * it, then compares its answer to the last one. The object keeps the place that pointer moves are
 * measured from between calls, so the order of a case's inputs matters.
 */
#include "screensaver/ending_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = UserInput::Kind;

constexpr UserInput At(int x, int y) { return {Kind::kPointerAt, x, y}; }
constexpr UserInput StillAt(int x, int y) { return {Kind::kPointerStillAt, x, y}; }

struct InputCase {
  const char* name;
  std::vector<UserInput> before;  // none of these may end it
  UserInput last;
  bool ends;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName builds the test's
// name from it, so each name must be unique and hold only letters, digits and underscores.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class EndsTheScreensaver : public testing::TestWithParam<InputCase> {};

TEST_P(EndsTheScreensaver, AsEveryScreensaverEnds) {
  EndingInput input;
  // The assertion leaves the test at the first input that ends too early, since the last answer
  // would then mean nothing.
  for (const UserInput& before : GetParam().before) ASSERT_FALSE(input.Ends(before));
  EXPECT_EQ(input.Ends(GetParam().last), GetParam().ends);
}

// Each axis counts by itself, 4 being still a nudge and 5 a move: (504, 404) stays, though about
// 5.7 away in a straight line, while (505, 400) ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndsTheScreensaver,
    testing::Values(InputCase{"Key", {}, {Kind::kKeyPress}, true},
                    InputCase{"Button", {}, {Kind::kButtonPress}, true},
                    InputCase{"Wheel", {}, {Kind::kWheelTurn}, true},
                    InputCase{"KeyAfterThePointerWasSeen", {At(500, 400)}, {Kind::kKeyPress}, true},
                    // Where the pointer is when the screensaver appears under it.
                    InputCase{"FirstSighting", {}, At(900, 10), false},
                    InputCase{"SmallMoves", {At(500, 400), At(504, 396)}, At(496, 404), false},
                    InputCase{"SeenAgainInPlace", {At(500, 400)}, At(500, 400), false},
                    InputCase{"MoveRight", {At(500, 400)}, At(505, 400), true},
                    InputCase{"MoveUp", {At(500, 400)}, At(500, 395), true},
                    InputCase{"MoveDiagonallyWithinTheSquare", {At(500, 400)}, At(504, 404), false},
                    // Small steps add up: each is measured from the first place.
                    InputCase{"CreepingAway", {At(500, 400), At(503, 400)}, At(506, 400), true},
                    InputCase{"ToAnotherMonitor", {At(1900, 500)}, At(1930, 500), true},
                    InputCase{"NegativeCoordinates", {At(-3, -3)}, At(-8, -3), true},
                    // A place told with no move before it: moves are measured from the latest.
                    InputCase{"StillFarFromAnOldPlace", {StillAt(800, 300)}, StillAt(400, 300), false},
                    InputCase{"NudgeFromTheLatestStillPlace", {StillAt(800, 300), StillAt(400, 300)}, At(402, 300), false},
                    InputCase{"MoveFromTheLatestStillPlace", {StillAt(800, 300), StillAt(400, 300)}, At(405, 300), true},
                    InputCase{"StillAfterTheFirstSighting", {At(800, 300), StillAt(400, 300)}, At(398, 300), false},
                    InputCase{"StillPlaceThenKey", {StillAt(400, 300)}, {Kind::kKeyPress}, true}),
    testing::PrintToStringParamName());

}  // namespace
