#pragma once

#include <windows.h>

#include <string>

#include "base/clock.h"

// The real clocks. The time text is formatted once per second, not on every fast tick, and always
// in the user's current locale, so a change of format shows within a second.
class SystemClock final : public Clock {
 public:
  std::string_view TimeText() override;
  std::uint32_t Counter() override;
  std::int64_t Microseconds() override;

 private:
  SYSTEMTIME shown_{};
  std::string text_;
};
