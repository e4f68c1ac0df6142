#pragma once

#include <array>

#include "scene/tform1.h"

struct TimerLayout {
  int interval_ms;
  void (TForm1::*on_timer)();
};

// Timer1, Timer2 and Timer3; each counts from the moment it is created.
inline constexpr std::array<TimerLayout, 3> kTimers{{
    {3000, &TForm1::Timer1Timer},
    {6000, &TForm1::Timer2Timer},
    {10, &TForm1::Timer3Timer},
}};
