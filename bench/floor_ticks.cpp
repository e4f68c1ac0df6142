/*
 * Reads the monotonic clock and paces ticks by a stored deadline.
 */
#include "floor_ticks.h"

#include <cerrno>

namespace {

constexpr long kTickNanoseconds = 10'000'000;

}  // namespace

std::uint32_t MonotonicClock::Counter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_nsec);
}

std::int64_t MonotonicClock::Microseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1'000;
}

TickSchedule::TickSchedule() { clock_gettime(CLOCK_MONOTONIC, &next_); }

void TickSchedule::WaitForNext() {
  next_.tv_nsec += kTickNanoseconds;
  // One carry suffices for a 10 ms step: 995,000,000 ns becomes 5,000,000 ns of the next second.
  if (next_.tv_nsec >= 1'000'000'000) {
    next_.tv_nsec -= 1'000'000'000;
    ++next_.tv_sec;
  }
  // The deadline is absolute, so a sleep a signal interrupts resumes unchanged.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next_, nullptr) == EINTR) {
  }
}
