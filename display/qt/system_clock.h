#pragma once

#include <ctime>
#include <string>

#include "base/clock.h"

// The real clocks. The time text is formatted once per second, not on every fast tick.
class SystemClock final : public Clock {
 public:
  std::string_view TimeText() override;
  std::uint32_t Counter() override;
  std::int64_t Microseconds() override;

 private:
  std::time_t shown_second_ = -1;
  std::string text_;
};
