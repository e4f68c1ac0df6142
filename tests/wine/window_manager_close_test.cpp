// A window manager closes the greeting for Windows by its title, as a taskbar or a key binding
// would: Windows asks the window to close, and the greeting ends as after a background click.
#include <gtest/gtest.h>

#include "background_click.h"
#include "wine_session.h"
#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;

namespace {

TEST(WineWindowManagerCloses, TheGreetingByItsTitleAndItEndsWithStatusZero) {
  WineSession session({1024, 768});
  x11_harness::ChildProcess wmctrl({"wmctrl", "-c", "New Year Greeting"},
                                   x11_harness::Environment().Set("DISPLAY", session->display_name()).Entries());
  const auto asked = wmctrl.WaitForExit(10s);
  ASSERT_TRUE(asked && asked->exited && asked->code == 0)
      << "wmctrl " << (asked ? Describe(*asked) : "hangs") << ": " << wmctrl.StandardError();
  ExpectEndsWithStatusZero(*session, "the greeting kept running after the window manager closed its window");
}

}  // namespace
