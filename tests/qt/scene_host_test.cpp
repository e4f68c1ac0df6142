#include "display/qt/scene_host.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "fake_scene.h"
#include "room_support.h"
#include "run_loop.h"

namespace {

// A scene of fakes that a real SceneHost drives on `timers`, by the rooms' test clock.
struct HostedScene {
  explicit HostedScene(std::span<const TimerLayout> timers = kTimers,
                       FakeScene::Record record = FakeScene::Record::kNothing)
      : fakes(kWindow.width, kWindow.height, record), host(fakes.window, fakes.Pointers(), clock, random) {
    host.Start(owner, timers);
  }

  // How far the crawler went from where it stood, a step at a time round the rim.
  int CrawlerStepsFrom(int left, int top) {
    return std::abs(fakes.crawler().left - left) + std::abs(fakes.crawler().top - top);
  }

  FakeScene fakes;
  TestClock clock;
  RandomSource random{clock};
  SceneHost host;
  QObject owner;
};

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
  HostedScene scene;
  RunLoopFor(50);
  for (const Step step : GetParam().steps) {
    switch (step) {
      case Step::kHold: scene.host.Hold(); break;
      case Step::kResume: scene.host.Resume(); break;
      case Step::kStop: scene.host.Stop(); break;
    }
  }
  const int reads = scene.clock.reads;
  const int crawler_left = scene.fakes.crawler().left, crawler_top = scene.fakes.crawler().top;
  RunLoopFor(200);
  const int steps = scene.CrawlerStepsFrom(crawler_left, crawler_top);
  if (GetParam().ticks) {
    EXPECT_GT(scene.clock.reads, reads + 5) << "the clock's caption was not drawn";
    EXPECT_GT(steps, 5) << "the crawler did not go on";
  } else {
    EXPECT_EQ(scene.clock.reads, reads) << "the clock's caption was drawn";
    EXPECT_EQ(steps, 0) << "the crawler moved";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneHostHolding, testing::ValuesIn(kHoldCases), testing::PrintToStringParamName());

constexpr std::int64_t kSecondUs = 1'000'000;

// 2.9 s of the greeting's 3 s go by, then the scene is held for a minute: once resumed, the greeting
// jumps when the 0.1 s it had left run out, not 3 s later, and the minute held is not counted.
TEST(SceneHostResumed, GoesOnWithTheTimeLeft) {
  const std::array<TimerLayout, 1> greeting{kTimers[0]};
  HostedScene scene(greeting, FakeScene::Record::kJournal);
  Journal& journal = scene.fakes.journal;
  journal.clear();
  scene.clock.skipped_us = 2'900'000;
  scene.host.Hold();
  scene.clock.skipped_us += 60 * kSecondUs;
  scene.host.Resume();
  RunLoopFor(1000);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& entry) { return entry.starts_with("greeting.Left="); }),
            1)
      << "the greeting did not jump once";
}

// The clock skips ahead while the scene runs, as when the process waits for a busy machine's cores
// or is stopped: the next wake runs the fast ticks missed, up to the schedule's bound.
struct LateWake {
  const char* name;
  std::int64_t skipped_us;
};

void PrintTo(const LateWake& c, std::ostream* out) { *out << c.name; }

class SceneHostWokenLate : public testing::TestWithParam<LateWake> {};

TEST_P(SceneHostWokenLate, RunsTheTicksMissedUpToTheBound) {
  HostedScene scene;
  RunLoopFor(50);
  const int crawler_left = scene.fakes.crawler().left, crawler_top = scene.fakes.crawler().top;
  QElapsedTimer real;
  real.start();
  scene.clock.skipped_us = GetParam().skipped_us;
  RunLoopFor(30);
  const qint64 real_ticks = real.elapsed() / 10 + 1;
  const int steps = scene.CrawlerStepsFrom(crawler_left, crawler_top);
  const auto missed = static_cast<int>(std::min(GetParam().skipped_us, Schedule::kMostLate) / 10'000);
  EXPECT_GE(steps, missed) << "the ticks missed did not run";
  EXPECT_LE(steps, missed + 1 + real_ticks) << "more ran than the bound lets";
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneHostWokenLate,
                         testing::Values(LateWake{"ALittleLate", 200'000}, LateWake{"StoppedTenSeconds", 10 * kSecondUs}),
                         testing::PrintToStringParamName());

}  // namespace
