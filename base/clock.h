#pragma once

#include <cstdint>
#include <string_view>

// The system's clocks: local time for the clock item, a fast counter for reseeding, and the
// monotonic time the scene's timers keep.
class Clock {
 public:
  virtual ~Clock() = default;

  // The current local time in the user's locale's long time form, as UTF-8. Valid until the next call.
  virtual std::string_view TimeText() = 0;
  // The low 32 bits of a high-resolution monotonic counter.
  virtual std::uint32_t Counter() = 0;
  // Microseconds from some fixed moment, never going back, whatever the wall clock does.
  virtual std::int64_t Microseconds() = 0;
};
