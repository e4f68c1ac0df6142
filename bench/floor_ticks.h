#pragma once

#include <time.h>

#include <cstdint>
#include <string_view>

#include "base/clock.h"

// The floors' clock: no time to show, and the monotonic clock's nanoseconds to reseed the random
// source from, as the greeting reseeds it from a fast counter.
class MonotonicClock final : public Clock {
 public:
  std::string_view TimeText() override { return {}; }
  std::uint32_t Counter() override;
  std::int64_t Microseconds() override;
};

// The fast tick's schedule: every 10 ms from its creation, on the monotonic clock, so that a late
// wake-up shortens the next wait instead of delaying every tick after it.
class TickSchedule {
 public:
  TickSchedule();
  // Sleeps until the next tick is due.
  void WaitForNext();

 private:
  timespec next_{};
};
