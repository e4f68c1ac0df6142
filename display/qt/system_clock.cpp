/*
 * Serves local time text from a one-second cache, and a counter from the monotonic clock.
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
  return text_;
}

std::uint32_t SystemClock::Counter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto nanoseconds = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
  // Keeps the low 32 bits, so the count wraps to 0 about every 4.29 seconds.
  return static_cast<std::uint32_t>(nanoseconds);
}
