#include "scene/schedule.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times in microseconds from the schedule's start.
constexpr std::int64_t kMs = 1'000, kSecond = 1'000'000;
constexpr std::int64_t kHeld = -1;  // what NextDue says while held

// The ticks a wake ran, a letter each: greeting, phrase, fast tick.
char Letter(Schedule::Handler handler) {
  if (handler == &Scene::JumpGreeting) return 'g';
  if (handler == &Scene::ShowNextPhrase) return 'p';
  return 'f';
}

struct Step {
  // A wake takes every tick due; kTakeOne only the first, as when a handler holds the scene.
  enum Kind { kWake, kTakeOne, kHold, kResume } kind;
  std::int64_t at;
  std::string ran;
  std::int64_t next;  // NextDue afterwards
};

Step Wake(std::int64_t at, std::string ran, std::int64_t next) { return {Step::kWake, at, std::move(ran), next}; }
Step TakeOne(std::int64_t at, std::string ran, std::int64_t next) {
  return {Step::kTakeOne, at, std::move(ran), next};
}
Step Hold(std::int64_t at) { return {Step::kHold, at, "", kHeld}; }
Step Resume(std::int64_t at, std::int64_t next) { return {Step::kResume, at, "", next}; }

struct WakeCase {
  const char* name;
  std::vector<TimerLayout> timers;
  std::vector<Step> steps;
};

void PrintTo(const WakeCase& c, std::ostream* out) { *out << c.name; }

const std::vector<TimerLayout> kScene(kTimers.begin(), kTimers.end());
const std::vector<TimerLayout> kSlowOnly{kTimers[0], kTimers[1]};
const std::vector<TimerLayout> kFastOnly{kTimers[2]};
// A greeting every 25 ms besides the 10 ms fast tick: their ticks fall due in turn.
const std::vector<TimerLayout> kInterleaved{{25, &Scene::JumpGreeting}, kTimers[2]};

const WakeCase kWakeCases[] = {
    {"OnTime", kFastOnly, {Wake(10 * kMs, "f", 20 * kMs), Wake(20 * kMs, "f", 30 * kMs), Wake(30 * kMs, "f", 40 * kMs)}},
    // A wake before anything is due runs nothing and leaves the next due time as it was.
    {"Early", kFastOnly, {Wake(9'990, "", 10 * kMs), Wake(10 * kMs, "f", 20 * kMs)}},
    // Woken on a coarse system tick of 15.6 ms, 64 times a second: still a tick every 10 ms.
    {"OnACoarseSystemTick", kFastOnly,
     {Wake(15'600, "f", 20 * kMs), Wake(31'200, "ff", 40 * kMs), Wake(46'800, "f", 50 * kMs),
      Wake(62'400, "ff", 70 * kMs)}},
    // 25 ms late once: its own tick and the two it missed run then, and the beat goes on.
    {"OnceLate", kFastOnly, {Wake(10 * kMs, "f", 20 * kMs), Wake(45 * kMs, "fff", 50 * kMs), Wake(50 * kMs, "f", 60 * kMs)}},
    // As late as the bound: every missed tick still runs.
    {"LateByTheBound", kFastOnly, {Wake(260 * kMs, std::string(26, 'f'), 270 * kMs)}},
    // Ten seconds stopped: only the ticks of the last quarter second run, the greeting's and the
    // phrase's of 9 s are lost, and the timers go on at their beat from there.
    {"VeryLate", kScene,
     {Wake(10 * kSecond, std::string(26, 'f'), 10 * kSecond + 10 * kMs),
      Wake(10 * kSecond + 10 * kMs, "f", 10 * kSecond + 20 * kMs)}},
    // A wake that the greeting's and the fast tick's ticks both fell due for runs them in the order
    // they fell due; at the same moment, in the order of the layouts.
    {"TwoTimersInOneWake", kInterleaved, {Wake(50 * kMs, "ffgffgf", 60 * kMs), Wake(75 * kMs, "ffg", 80 * kMs)}},
    {"AllThreeAtOnce", kScene,
     {Wake(5'990 * kMs, std::string(26, 'f'), 6 * kSecond), Wake(6 * kSecond, "gpf", 6 * kSecond + 10 * kMs)}},
    // Held 1 s into the greeting's 3 s, for a minute: it resumes with the 2 s it had left, and no
    // tick runs while held, however late the wake.
    {"HeldAndResumedWithTheTimeLeft", kSlowOnly,
     {Hold(1 * kSecond), Wake(30 * kSecond, "", kHeld), Resume(61 * kSecond, 63 * kSecond),
      Wake(62'999 * kMs, "", 63 * kSecond), Wake(63 * kSecond, "g", 66 * kSecond), Wake(66 * kSecond, "gp", 69 * kSecond)}},
    // A second hold does not take the time left again, and a resume without a hold changes nothing.
    {"HeldTwiceResumedTwice", kSlowOnly,
     {Hold(1 * kSecond), Hold(2 * kSecond), Resume(10 * kSecond, 12 * kSecond), Resume(11 * kSecond, 12 * kSecond),
      Wake(12 * kSecond, "g", 15 * kSecond)}},
    // Held between a wake's ticks: the two it had not run yet, 15 and 5 ms overdue then, are as
    // overdue once it resumes.
    {"HeldInAWake", kFastOnly,
     {Wake(10 * kMs, "f", 20 * kMs), TakeOne(45 * kMs, "f", 30 * kMs), Hold(45 * kMs),
      Resume(5 * kSecond, 5 * kSecond - 15 * kMs), Wake(5 * kSecond, "ff", 5 * kSecond + 5 * kMs)}},
};

class ScheduleWakes : public testing::TestWithParam<WakeCase> {};

TEST_P(ScheduleWakes, RunTheTicksDueInTheOrderTheyFellDue) {
  Schedule schedule(GetParam().timers, 0);
  for (const Step& step : GetParam().steps) {
    std::string ran;
    switch (step.kind) {
      case Step::kWake:
        while (const auto handler = schedule.TakeDue(step.at)) ran += Letter(*handler);
        break;
      case Step::kTakeOne:
        if (const auto handler = schedule.TakeDue(step.at)) ran += Letter(*handler);
        break;
      case Step::kHold: schedule.Hold(step.at); break;
      case Step::kResume: schedule.Resume(step.at); break;
    }
    EXPECT_EQ(ran, step.ran) << "at " << step.at << " us";
    EXPECT_EQ(schedule.NextDue().value_or(kHeld), step.next) << "after the step at " << step.at << " us";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleWakes, testing::ValuesIn(kWakeCases), testing::PrintToStringParamName());

TEST(Schedule, StartsEachTimerAnIntervalFromItsStart) {
  Schedule schedule(kTimers, 7 * kSecond);
  EXPECT_EQ(schedule.NextDue(), 7 * kSecond + 10 * kMs);
  EXPECT_FALSE(schedule.TakeDue(7 * kSecond + 9 * kMs));
}

TEST(Schedule, RefusesATimerOfNoInterval) {
  const std::array<TimerLayout, 2> timers{{kTimers[0], {0, &Scene::FastTick}}};
  try {
    Schedule schedule(timers, 0);
    FAIL() << "a timer of no interval was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), kNotEnoughTimers);
  }
}

}  // namespace
