// The greeting's main block with one timer more than its message loop can wait for.
#include <algorithm>
#include <array>

#include <windows.h>

#include "display/win32/greeting_program.h"

int wmain() {
  std::array<TimerLayout, MAXIMUM_WAIT_OBJECTS> timers;
  std::fill(timers.begin(), timers.end(), kTimers.back());
  return RunGreeting(timers);
}
