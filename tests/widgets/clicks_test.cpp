#include <gtest/gtest.h>

#include <QTest>

#include "click_cases.h"
#include "widget_scene.h"

namespace {

// Events go to the window as the platform delivers them, so Qt itself finds the item under the
// pointer; a label that passed the press on to its parent would end the program here.
class Click : public testing::TestWithParam<ClickCase> {};

TEST_P(Click, OnlyALeftClickOnTheBareBackgroundEndsTheProgram) {
  const ClickCase& c = GetParam();
  WidgetScene scene;
  scene.window.Show();
  const auto point = [&](Target target) {
    switch (target) {
      case Target::kClock: return scene.clock_face()->geometry().center() + QPoint(20, 0);
      case Target::kGreeting: return scene.greeting()->geometry().center();
      case Target::kCrawler: return scene.crawler()->geometry().center();
      case Target::kSnowWord: return scene.snow_word(2)->geometry().center();
      case Target::kBackground: break;
    }
    return QPoint(scene.window.width() - 3, scene.window.height() - 3);
  };
  QWindow* window = scene.window.windowHandle();
  QTimer::singleShot(0, [&] {
    QTest::mousePress(window, c.button, {}, point(c.press_on));
    QTest::mouseRelease(window, c.button, {}, point(c.release_on));
  });
  EXPECT_EQ(RunLoopFor(300), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Click, testing::ValuesIn(kClickCases), testing::PrintToStringParamName());

TEST(Input, KeysAndMovesDoNothing) {
  WidgetScene scene;
  scene.window.Show();
  QWindow* window = scene.window.windowHandle();
  QTimer::singleShot(0, [&] {
    QTest::mouseMove(window, QPoint(500, 400));
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
  });
  EXPECT_EQ(RunLoopFor(300), kStillRunning);
}

}  // namespace
