#include <gtest/gtest.h>

#include <QTest>

#include "widget_scene.h"

namespace {

constexpr int kStillRunning = WidgetScene::kStillRunning;

enum class Target { kBackground, kClock, kGreeting, kCrawler, kSnowWord };

struct ClickCase {
  const char* name;
  Target press_on;
  Target release_on;
  Qt::MouseButton button;
  int status;
};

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
  EXPECT_EQ(WidgetScene::RunFor(300), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Click,
    testing::Values(ClickCase{"LeftOnBackground", Target::kBackground, Target::kBackground, Qt::LeftButton, 0},
                    ClickCase{"LeftOnClock", Target::kClock, Target::kClock, Qt::LeftButton, kStillRunning},
                    ClickCase{"LeftOnGreeting", Target::kGreeting, Target::kGreeting, Qt::LeftButton, kStillRunning},
                    ClickCase{"LeftOnCrawler", Target::kCrawler, Target::kCrawler, Qt::LeftButton, kStillRunning},
                    ClickCase{"LeftOnSnowWord", Target::kSnowWord, Target::kSnowWord, Qt::LeftButton, kStillRunning},
                    ClickCase{"RightOnBackground", Target::kBackground, Target::kBackground, Qt::RightButton,
                              kStillRunning},
                    ClickCase{"MiddleOnBackground", Target::kBackground, Target::kBackground, Qt::MiddleButton,
                              kStillRunning},
                    ClickCase{"PressOnItemReleaseOnBackground", Target::kClock, Target::kBackground,
                              Qt::LeftButton, kStillRunning},
                    ClickCase{"PressOnBackgroundReleaseOverItem", Target::kBackground, Target::kGreeting,
                              Qt::LeftButton, 0}),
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
  EXPECT_EQ(WidgetScene::RunFor(300), kStillRunning);
}

}  // namespace
