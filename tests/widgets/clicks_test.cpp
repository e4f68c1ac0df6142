/*
 * Sends mouse and key events to a shown GreetingWindow and checks by the event loop's result
 * whether they ended the program. The events are queued before the loop starts and delivered from
 * inside it, because a quit asked of Qt before its loop runs has no effect.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "widget_scene.h"

namespace {

Qt::MouseButton ToQt(ClickButton button) {
  switch (button) {
    case ClickButton::kRight: return Qt::RightButton;
    case ClickButton::kMiddle: return Qt::MiddleButton;
    case ClickButton::kLeft: break;
  }
  return Qt::LeftButton;
}

// Events go to the window as the platform delivers them, so Qt itself finds the item under the
// pointer; a label that passed the press on to its parent would end the program here.
class Click : public testing::TestWithParam<ClickCase> {};

TEST_P(Click, OnlyALeftClickOnTheBareBackgroundEndsTheProgram) {
  const ClickCase& c = GetParam();
  WidgetScene scene;
  scene.window.Show();
  const auto point = [&](ClickTarget target) {
    switch (target) {
      // The crawler starts over the clock and stacks above it, so this point lies to the right of
      // the centre, farther from where the crawler begins.
      case ClickTarget::kClock: return scene.clock_face()->geometry().center() + QPoint(20, 0);
      case ClickTarget::kGreeting: return scene.greeting()->geometry().center();
      case ClickTarget::kCrawler: return scene.crawler()->geometry().center();
      case ClickTarget::kSnowWord: return scene.snow_word(2)->geometry().center();
      case ClickTarget::kBackground: break;
    }
    return QPoint(scene.window.width() - 3, scene.window.height() - 3);
  };
  // The native window exists only once the widget has been shown, so this must follow Show().
  QWindow* window = scene.window.windowHandle();
  QTimer::singleShot(0, [&] {
    // The points are worked out here, when the events are sent, because the items move while the
    // loop runs. Press and release each have their own target, so a case can press on one item and
    // let go on another.
    QTest::mousePress(window, ToQt(c.button), {}, point(c.press_on));
    QTest::mouseRelease(window, ToQt(c.button), {}, point(c.release_on));
  });
  EXPECT_EQ(RunLoopFor(300), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Click, testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
