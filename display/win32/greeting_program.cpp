#include "display/win32/greeting_program.h"

#include <exception>

#include "display/win32/error_box.h"
#include "display/win32/greeting_window.h"
#include "display/win32/system_clock.h"

// The window goes before the box comes, so no topmost greeting can hide it.
int RunGreeting(std::span<const TimerLayout> timers) {
  SystemClock clock;
  RandomSource random(clock);
  try {
    GreetingWindow window(clock, random, timers);
    window.Show();
    return window.RunLoop();
  } catch (const std::exception& error) {
    ReportError(error.what());
    return 1;
  }
}
