/*
 * Serves wall-clock text from a cache, and both tick counts from one monotonic clock that setting
 * the system time never moves.
 */
#include "display/qt/system_clock.h"

#include "display/qt/time_text.h"

std::string_view SystemClock::TimeText() {
  const std::time_t now = std::time(nullptr);
  if (now != shown_second_) {
    std::tm local{};
    localtime_r(&now, &local);
    text_ = FormatTimeText(local);
    shown_second_ = now;
  }
  // The view points into text_, so a call in a later second invalidates it.
  return text_;
}

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

// Keeps the low 32 bits, so it wraps about every 4.29 seconds.
std::uint32_t SystemClock::Counter() { return static_cast<std::uint32_t>(MonotonicNanoseconds()); }

std::int64_t SystemClock::Microseconds() { return MonotonicNanoseconds() / 1'000; }
