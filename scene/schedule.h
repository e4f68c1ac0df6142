#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "scene/timers.h"

// When the scene's timers fall due, the same in every room. Each timer's ticks fall due every
// interval from its start, and the room wakes once for the earliest (NextDue). A wake a little late,
// from the scheduler's jitter or a coarse system timer, runs every tick it missed, in the order they
// fell due across the timers (ties in the order of the layouts), so the motion keeps its pace. A
// tick more than kMostLate overdue is lost instead: after a long stop (a stopped process, a
// suspended machine) the scene goes on from where it stood rather than racing through the backlog,
// which would make the words jump. While held, no time passes for the timers: each resumes with the
// time it had left.
class Schedule {
 public:
  using Handler = void (Scene::*)();

  // A quarter of a second: longer than the jitter of a busy machine or a 15.6 ms system tick by
  // far, short enough that the crawler catches up by some 25 pixels at most at once.
  static constexpr std::int64_t kMostLate = 250'000;

  // Every time is in microseconds of one monotonic clock (Clock::Microseconds). Throws
  // std::runtime_error("Not enough timers available") for an interval of no time or less, which
  // would fall due without end.
  Schedule(std::span<const TimerLayout> layouts, std::int64_t start);

  // The next tick due at `now`, taken off the schedule; nullopt once none is, and while held. A wake
  // takes them one by one with the same `now`, so that a handler may hold the scene between two.
  std::optional<Handler> TakeDue(std::int64_t now);
  // When the next tick falls due; nullopt while held.
  std::optional<std::int64_t> NextDue() const;

  // Holding twice is holding once; resuming what is not held does nothing.
  void Hold(std::int64_t now);
  void Resume(std::int64_t now);
  bool held() const { return held_; }

 private:
  struct Timer {
    std::int64_t interval;
    Handler handler;
    std::int64_t due;  // while held, the time it has left
  };
  std::vector<Timer> timers_;
  bool held_ = false;
};
