/*
 * Turns elapsed time into a count of 1 to 10 ticks per wake.
 */
#include "scene/due_ticks.h"

#include <algorithm>

int DueTicks::At(std::int64_t now_us) {
  const std::int64_t due = now_us / interval_us_;
  const std::int64_t missed = due - ticks_run_;
  if (missed > kMostAtOnce) {
    ticks_run_ = due;
    return kMostAtOnce;
  }
  // An early wake still counts one tick, so ticks_run_ can get ahead of due.
  const auto ticks = static_cast<int>(std::max<std::int64_t>(missed, 1));
  ticks_run_ += ticks;
  return ticks;
}
