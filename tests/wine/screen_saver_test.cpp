// The greeting as Windows runs a screen saver, started as the .scr with Windows' options under Wine
// and judged from outside: /s covers the screen and ends on any input; /p runs in another program's
// window and ends with it; /c and a bare start show that there are no settings; a wrong command
// line says so and ends with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "background_click.h"
#include "items_on_screen.h"
#include "wine_session.h"
#include "x11/child_process.h"
#include "x11/cursor.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::Image;

namespace {

constexpr ScreenSize kScreen{1024, 768};

SessionSetup ScreenSaver(const std::vector<std::string>& arguments) {
  SessionSetup setup = UnderWine(WINDOWS_SCREEN_SAVER);
  setup.command.insert(setup.command.end(), arguments.begin(), arguments.end());
  return setup;
}

bool GreetingShown(const Image& shot) {
  return GreetingAllOver(shot) && CountPixels(shot, shot.bounds(), IsGreetingInk) > 0 && SnowWords(shot).size() >= 3;
}

TEST(WineScreenSaver, CoversTheScreenWithTheWholeGreetingAndHidesThePointer) {
  WineSession session(kScreen, ScreenSaver({"/s"}));
  EXPECT_TRUE(session->WaitUntilWindowCoversScreen(kCoverTimeout))
      << "the window is " << testing::PrintToString(GeometryOf(session->x(), session->window()));
  const auto top_level = TopLevelOf(session->x(), session->window());
  ASSERT_TRUE(top_level);
  EXPECT_EQ(GeometryOf(session->x(), *top_level), (x11_harness::WindowGeometry{0, 0, kScreen.width, kScreen.height, 0}))
      << "a frame shows around the window";
  const auto shot = session->WaitForScreenshot(kDrawTimeout, GreetingShown);
  ASSERT_TRUE(shot) << "the clock, the greeting, the snow and the crawler were never all drawn";
  ExpectSkyBlueEdgeToEdge(*shot);
  EXPECT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return x11_harness::IsPointerBlank(session->x()); }));
  EXPECT_TRUE(session->RunsFor(1s)) << "it ended by itself";
}

TEST(WineScreenSaver, EndsWithStatusZeroOnAKey) {
  WineSession session(kScreen, ScreenSaver({"/s"}));
  ASSERT_TRUE(session->WaitForScreenshot(kDrawTimeout, GreetingShown)) << "it never showed";
  x11_harness::TapKey(session->x(), "space");
  ExpectEndsWithStatusZero(*session, "the screen saver kept running after a key");
}

// The pointer rests where the window appears; a nudge of two pixels leaves it running.
TEST(WineScreenSaver, EndsWithStatusZeroOnAMoveOfMoreThanAFewPixels) {
  WineSession session(kScreen, ScreenSaver({"-S"}));
  ASSERT_TRUE(session->WaitForScreenshot(kDrawTimeout, GreetingShown)) << "it never showed";
  const x11_harness::Point rest = x11_harness::PointerPosition(session->x());
  x11_harness::MovePointer(session->x(), {rest.x + 2, rest.y - 2});
  ASSERT_TRUE(session->RunsFor(1s)) << "a nudge of two pixels ended it";
  x11_harness::MovePointer(session->x(), {rest.x + 60, rest.y + 40});
  ExpectEndsWithStatusZero(*session, "the screen saver kept running after the pointer moved");
}

// As when another program's window comes up over it: here the screen saver's own settings box,
// started as a program of its own.
TEST(WineScreenSaver, EndsWithStatusZeroWhenAnotherProgramTakesTheActivation) {
  WineSession session(kScreen, ScreenSaver({"/s"}));
  ASSERT_TRUE(session->WaitForScreenshot(kDrawTimeout, GreetingShown)) << "it never showed";
  ASSERT_TRUE(session->RunsFor(1s)) << "it ended by itself";
  x11_harness::ChildProcess other({"wine", WINDOWS_SCREEN_SAVER, "/c"},
                                  x11_harness::Environment().Set("DISPLAY", session->display_name()).Entries());
  ExpectEndsWithStatusZero(*session, "the screen saver kept running under another program's window");
}

struct BoxCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* error;  // on the standard error; "" for none
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class WineScreenSaverBox : public testing::TestWithParam<BoxCase> {};

// The session waits for the program's first window: here, the box. It stays until it is closed.
TEST_P(WineScreenSaverBox, ShowsInsteadOfTheGreetingUntilClosed) {
  WineSession session(kScreen, ScreenSaver(GetParam().arguments));
  const Image shot = session->Screenshot();
  EXPECT_LT(CountPixels(shot, shot.bounds(), IsSkyBlue), shot.width() * shot.height() / 10)
      << "the greeting's window showed";
  EXPECT_TRUE(session->RunsFor(1s)) << "it ended before the box was closed";
  const std::string error = session->program().StandardError();
  if (*GetParam().error == '\0') {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  }
  x11_harness::TapKey(session->x(), "Return");
  const auto status = session->program().WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "closing the box did not end the program";
  EXPECT_TRUE(status->exited && status->code == GetParam().status) << Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WineScreenSaverBox,
    testing::Values(BoxCase{"Settings", {"/c"}, 0, ""},
                    // The null handle, which names no owner, as /c alone does.
                    BoxCase{"SettingsOfNoOwner", {"/c:0"}, 0, ""},
                    // As Windows starts a screen saver's settings from its file's menu.
                    BoxCase{"Bare", {}, 0, ""},
                    BoxCase{"UnknownOption", {"/x"}, 2, "Unknown option \"/x\""},
                    BoxCase{"PreviewWithoutHandle", {"/p"}, 2, "\"/p\" needs a window handle"},
                    BoxCase{"PreviewInNoWindow", {"/p", "4000000000"}, 2, "There is no window with the handle 4000000000."}),
    testing::PrintToStringParamName());

// Wine draws no child window into a window of another process, so the preview's drawing is proven
// in process (tests/win32). Here a stand-in for the settings dialog starts the preview in its own
// window, as Windows does, and returns the preview's status: it must still run when the window is
// closed, and end with it.
TEST(WineScreenSaverPreview, RunsInAnotherProgramsWindowAndEndsWithIt) {
  SessionSetup setup = UnderWine(SCREEN_SAVER_PREVIEW_HOST);
  setup.command.push_back(WINDOWS_SCREEN_SAVER);
  WineSession session(kScreen, setup);
  ASSERT_TRUE(session->RunsFor(2s)) << Describe(*session->program().WaitForExit(0ms));
  x11_harness::ChildProcess wmctrl({"wmctrl", "-c", "Preview host"},
                                   x11_harness::Environment().Set("DISPLAY", session->display_name()).Entries());
  const auto asked = wmctrl.WaitForExit(10s);
  ASSERT_TRUE(asked && asked->exited && asked->code == 0) << "wmctrl could not close the host";
  const auto status = session->program().WaitForExit(kExitTimeout + 5s);
  ASSERT_TRUE(status) << "the host kept running";
  EXPECT_TRUE(status->exited && status->code == 0)
      << Describe(*status) << " (3: the preview had ended before; 4: it did not end with its window; 5: it did not start)";
}

}  // namespace
