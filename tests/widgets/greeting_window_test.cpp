#include <gtest/gtest.h>

#include <QScreen>

#include "widget_scene.h"

namespace {

TEST(GreetingWindow, CreatesTheItemsBottomToTopBeforeStartUpPlacesTheGreeting) {
  WidgetScene scene;
  QStringList names;
  for (QObject* child : scene.window.children())
    if (auto* label = qobject_cast<QLabel*>(child)) names << label->objectName();
  EXPECT_EQ(names, QStringList({"greeting", "phrase", "clock", "snow word 1", "snow word 2", "snow word 3",
                                "snow word 4", "snow word 5", "snow word 6", "crawler"}));
  // Start-up has run: the clock shows the time, the greeting stands at draws 198 of 1000, 507 of 700.
  EXPECT_EQ(scene.clock_face()->text(), "13:05:07");
  EXPECT_EQ(scene.greeting()->pos(), QPoint(198, 507));
  EXPECT_FALSE(scene.window.isVisible());
}

// The crawler starts on the clock and stacks above it, so a click there meets the crawler.
TEST(GreetingWindow, LaterItemsCoverEarlierOnes) {
  WidgetScene scene;
  EXPECT_EQ(scene.window.childAt(2, 2), scene.crawler());
  scene.snow_word(0)->move(scene.greeting()->pos());
  EXPECT_EQ(scene.window.childAt(scene.greeting()->pos() + QPoint(3, 3)), scene.snow_word(0));
}

// One precise timer wakes the scene, for its first tick: the fast tick's, 10 ms from the start.
TEST(GreetingWindow, StartsOnePreciseTimerForTheFirstTick) {
  WidgetScene scene;
  const QList<QTimer*> timers = scene.window.findChildren<QTimer*>();
  ASSERT_EQ(timers.size(), 1);
  EXPECT_GT(timers[0]->timerId(), 0);
  EXPECT_EQ(timers[0]->timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(timers[0]->isSingleShot());
  EXPECT_LE(timers[0]->interval(), 10);
}

// Creation stops at the timer, before start-up reads the clock.
TEST(GreetingWindow, TimerThatCannotStartFailsCreation) {
  const std::array<TimerLayout, 2> broken{{{3000, &Scene::JumpGreeting}, {-1, &Scene::ShowNextPhrase}}};
  TestClock clock;
  RandomSource random(clock);
  try {
    GreetingWindow window(clock, random, broken);
    FAIL() << "the window was created";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Not enough timers available");
  }
  EXPECT_EQ(clock.reads, 0);
}

TEST(GreetingWindow, ShowsBorderlessOnTopOverTheWholeScreenWithoutAPointer) {
  WidgetScene scene;
  scene.window.Show();
  EXPECT_EQ(scene.window.geometry(), scene.window.screen()->geometry());
  EXPECT_TRUE(scene.window.windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(scene.window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(scene.window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(scene.window.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(scene.window.Width(), scene.window.screen()->geometry().width());
}

TEST(GreetingWindow, PaintsTheBackgroundSkyBlue) {
  WidgetScene scene;
  scene.window.Show();
  const QImage shot = scene.window.grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(166, 202, 240));
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, 1), QColor(166, 202, 240));
}

TEST(GreetingWindow, TimersDriveTheHandlers) {
  WidgetScene scene;
  scene.window.Show();
  const QPoint snow = scene.snow_word(1)->pos();
  RunLoopFor(200);
  EXPECT_GT(scene.crawler()->x(), 5);
  EXPECT_EQ(scene.crawler()->y(), 0);
  EXPECT_GT(scene.snow_word(1)->y(), snow.y());
  EXPECT_GT(scene.clock.reads, 5);
}

// An exception escaping a handler must not unwind through Qt: it is reported and the ticks go on.
TEST(GreetingWindow, ReportsAHandlerErrorAndKeepsTheLoopRunning) {
  WidgetScene scene;
  scene.clock.fail_from_read = 3;  // from the second fast tick on
  scene.window.Show();
  testing::internal::CaptureStderr();
  RunLoopFor(300);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("the clock broke"), std::string::npos) << errors;
  EXPECT_GT(scene.clock.reads, 10);
}

}  // namespace
