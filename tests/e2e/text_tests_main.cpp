// Tests that compare texts on the screen with Qt's own rendering of them need a QGuiApplication. It
// draws into images only, so it needs no display.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <vector>

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  // Set by argument rather than QT_QPA_PLATFORM, which the greetings the tests start would inherit.
  std::vector<char*> qt_argv{argv[0], const_cast<char*>("-platform"), const_cast<char*>("offscreen"), nullptr};
  int qt_argc = 3;
  QGuiApplication application(qt_argc, qt_argv.data());
  return RUN_ALL_TESTS();
}
