// The X11 room's tests speak to a real X server, an Xvfb of their own with a 24-bit TrueColor
// screen, through the program's own way of opening the display.
#include <gtest/gtest.h>

#include <cstdio>

#include "display/qt/open_display.h"
#include "display/x11/x11_screen.h"
#include "x11_scene.h"

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const x11_harness::XvfbServer server(kTestScreen.width(), kTestScreen.height());
  qputenv("DISPLAY", server.display_name().c_str());
  qputenv("QT_QPA_PLATFORM", "xcb");
  int qt_argc = 1;
  const auto application = OpenDisplay(qt_argc, argv);
  if (!X11RoomFits()) {
    std::fprintf(stderr, "the X11 room does not fit the test's X server\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
