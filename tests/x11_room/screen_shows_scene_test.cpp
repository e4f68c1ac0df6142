// What the server shows is the scene and nothing else, at any moment: the sky wherever no item
// stands, and each item's box with its caption, later items over earlier ones. Nothing stays where
// an item was, or of a caption it had, not while the snow words come in from above, nor after the
// screen changes size.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "display/x11/x11_screen.h"
#include "x11/screen_mode.h"
#include "x11/screenshot.h"
#include "expected_frame.h"

namespace {

constexpr int kLookEveryMs = 40;
constexpr int kShrinkAtMs = 1500, kNewTimeAtMs = 2200, kGrowAtMs = 3000;
constexpr int kRunMs = 4500;  // before the first new phrase
const QSize kSmallerScreen{800, 600};

bool SnowComingIn(const X11Scene& scene) {
  for (std::size_t i = kFirstSnowWord; i < kFirstSnowWord + kSnowWords; ++i) {
    const X11Item& word = *scene.Item(i);
    if (word.Top() < 0 && word.Top() + word.size().height() > 0) return true;
  }
  return false;
}

TEST(ScreenShowsTheScene, AtEveryMomentWithoutTrails) {
  X11Scene scene;
  scene.window.Show();
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  x11_harness::XConnection outside(display);
  // Each snow word one step from the floor, so that all of them come back in from above meanwhile.
  for (std::size_t i = 0; i < kSnowWords; ++i) scene.Item(kFirstSnowWord + i)->SetTop(kTestScreen.height() - 21);

  int frames = 0, frames_with_snow_coming_in = 0;
  std::string failure;
  QElapsedTimer since_start;
  since_start.start();
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (!failure.empty()) return;
    WaitForServer();
    const x11_harness::Image shot = x11_harness::TakeScreenshot(outside);
    // Until the window has followed a larger screen, the screen shows more than the greeting.
    if (shot.width() > scene.window.Width() || shot.height() > scene.window.Height()) return;
    ++frames;
    frames_with_snow_coming_in += SnowComingIn(scene);
    if (const std::string difference = Difference(shot, ExpectedFrame(scene, {shot.width(), shot.height()}));
        !difference.empty())
      failure = "after " + std::to_string(since_start.elapsed()) + " ms: " + difference;
  });
  look.start(kLookEveryMs);
  QTimer::singleShot(kShrinkAtMs, [&] {
    x11_harness::SetScreenSize(display, kSmallerScreen.width(), kSmallerScreen.height());
  });
  // A longer time text: the clock's box grows and shows the new text. It is set on the clock item at
  // once, as the next fast tick would, so that no look falls between the two.
  QTimer::singleShot(kNewTimeAtMs, [&] {
    scene.clock.text = "12:47:08 PM";
    scene.Item(kClock)->SetCaption(scene.clock.text);
  });
  QTimer::singleShot(kGrowAtMs, [&] { x11_harness::SetScreenSize(display, kTestScreen.width(), kTestScreen.height()); });
  RunLoopFor(kRunMs);

  EXPECT_EQ(failure, "");
  EXPECT_GT(frames, 20) << "too few frames were compared";
  EXPECT_GT(frames_with_snow_coming_in, 0) << "no frame caught snow coming in from above";
  EXPECT_EQ(scene.window.Width(), kTestScreen.width()) << "the window did not follow the screen back";
}

}  // namespace
