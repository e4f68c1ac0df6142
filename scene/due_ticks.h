#pragma once

#include <cstdint>

// A timer's ticks fall due every interval from its start. A room whose timer wakes late, as it does
// on a busy machine, runs each tick it missed, so the motion keeps its pace; one wake is always
// one tick. After a long stall (a suspended machine) it runs only a few and counts on from there,
// rather than racing through the backlog.
class DueTicks {
 public:
  static constexpr int kMostAtOnce = 10;

  explicit DueTicks(std::int64_t interval_us) : interval_us_(interval_us) {}

  // How many ticks to run on a wake at `now_us`, counted from the timer's start.
  int At(std::int64_t now_us);

 private:
  std::int64_t interval_us_;
  std::int64_t ticks_run_ = 0;
};
