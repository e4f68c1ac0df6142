/*
 * Runs a SceneHost over a fake scene in the real Qt event loop, to check how holding, resuming and
 * stopping affect its timers. A case lets the host run for 50 ms, applies its steps, then compares
 * clock reads and the crawler's position across another 200 ms. Together the cases require that
 * holds do not nest and that a stop is final, whether it comes before or after the hold.
 */
#include "display/qt/scene_host.h"

#include <gtest/gtest.h>

#include <QObject>
#include <cstdlib>
#include <vector>

#include "fake_scene.h"
#include "room_support.h"
#include "run_loop.h"

namespace {

enum class Step { kHold, kResume, kStop };

// What the room tells the host, in order, and whether the scene's timers tick afterwards.
struct HoldCase {
  const char* name;
  std::vector<Step> steps;
  bool ticks;
};

// The suite also takes its test names from this text, so names must be unique and made of letters,
// digits or underscores.
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

const HoldCase kHoldCases[] = {
    {"Held", {Step::kHold}, false},
    {"HeldThenResumed", {Step::kHold, Step::kResume}, true},
    {"HeldTwiceThenResumedOnce", {Step::kHold, Step::kHold, Step::kResume}, true},
    {"HeldThenStoppedThenResumed", {Step::kHold, Step::kStop, Step::kResume}, false},
    {"StoppedThenHeldThenResumed", {Step::kStop, Step::kHold, Step::kResume}, false},
};

class SceneHostHolding : public testing::TestWithParam<HoldCase> {};

// The clock's caption is drawn, from a read of the clock, on every fast tick, and the crawler steps.
TEST_P(SceneHostHolding, TicksOnlyWhenResumedAndNotStopped) {
  FakeScene fakes(kWindow.width, kWindow.height, FakeScene::Record::kNothing);
  TestClock clock;
  RandomSource random{clock};
  SceneHost host(fakes.window, fakes.Pointers(), clock, random);
  QObject owner;
  host.Start(owner, kTimers);
  RunLoopFor(50);
  for (const Step step : GetParam().steps) {
    switch (step) {
      case Step::kHold: host.Hold(); break;
      case Step::kResume: host.Resume(); break;
      case Step::kStop: host.Stop(); break;
    }
  }
  // Taken after the steps, so ticks from the first 50 ms do not count.
  const int reads = clock.reads;
  const int crawler_left = fakes.crawler().left, crawler_top = fakes.crawler().top;
  RunLoopFor(200);
  // Adding both axes counts movement along any edge: from (100, 0) to (112, 0) gives 12, enough to
  // pass the bound of 5.
  const int steps = std::abs(fakes.crawler().left - crawler_left) + std::abs(fakes.crawler().top - crawler_top);
  if (GetParam().ticks) {
    EXPECT_GT(clock.reads, reads + 5) << "the clock's caption was not drawn";
    EXPECT_GT(steps, 5) << "the crawler did not go on";
  } else {
    EXPECT_EQ(clock.reads, reads) << "the clock's caption was drawn";
    EXPECT_EQ(steps, 0) << "the crawler moved";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneHostHolding, testing::ValuesIn(kHoldCases), testing::PrintToStringParamName());

}  // namespace
