// The greeting's main block with a timer that no waitable timer keeps, as when Windows has no timer
// to give.
#include <array>

#include "display/win32/greeting_program.h"

int wmain() {
  const std::array<TimerLayout, 2> timers{{kTimers[0], {0, &Scene::FastTick}}};
  return RunGreeting(timers);
}
