// When a frame shows the greeting whole, judged on frames drawn here: the clock's box, which hides
// what lies under it without showing ink of its own there, may cut off the greeting's beginning.
#include <gtest/gtest.h>

#include "items_on_screen.h"
#include "sightings.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr Rect kScreen{0, 0, 1920, 1080};
constexpr x11_harness::Rgb kGreetingBlack{0, 0, 0};

void Fill(Image& frame, const Rect& area, x11_harness::Rgb colour) {
  for (int y = area.top; y < area.bottom(); ++y)
    for (int x = area.left; x < area.right(); ++x) frame.At(x, y) = colour;
}

struct Frame {
  const char* name;
  int dpi;
  Rect clock, greeting;  // the ink of each
  bool whole;
};

void PrintTo(const Frame& frame, std::ostream* out) { *out << frame.name; }

// At 192 dpi the clock's box reaches some 20 pixels past its digits, and the greeting's ink shows
// again only past the glyph and the space the box hides: a greeting placed under the clock shows
// from some 30 pixels right of the clock's ink on, 263 of its 850 pixels gone.
const Frame kFrames[] = {
    {"ApartAt96", 96, {6, 10, 165, 28}, {300, 400, 425, 20}, true},
    {"ApartAt192", 192, {12, 20, 330, 56}, {600, 500, 850, 40}, true},
    {"BeginningUnderTheClockAt96", 96, {6, 10, 165, 28}, {188, 31, 294, 15}, false},
    {"BeginningUnderTheClockAt192", 192, {12, 20, 330, 56}, {373, 62, 587, 30}, false},
};

class WholeGreeting : public testing::TestWithParam<Frame> {};

TEST_P(WholeGreeting, IsSeenOnlyWhereNoBoxCanHideIt) {
  const Frame& frame = GetParam();
  Image shot(kScreen.width, kScreen.height);
  Fill(shot, kScreen, kSkyBlue);
  Fill(shot, frame.clock, kCream);
  Fill(shot, frame.greeting, kGreetingBlack);
  const auto whole = WaitForWholeGreeting([&] { return shot; }, kScreen, 0ms, frame.dpi);
  if (frame.whole) {
    ASSERT_TRUE(whole) << "the greeting at " << frame.greeting << " was not taken for whole";
    EXPECT_EQ(whole->box, frame.greeting);
  } else {
    EXPECT_FALSE(whole) << "the greeting at " << frame.greeting << " was taken for whole beside the clock at "
                        << frame.clock;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, WholeGreeting, testing::ValuesIn(kFrames), testing::PrintToStringParamName());

}  // namespace
