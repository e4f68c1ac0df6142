// The greeting's main block: connect to the display, create the window, run the loop.
#include "display/qt/open_display.h"
#include "display/qt/run_greeting.h"
#include "display/qt/system_clock.h"
#include "display/widgets/greeting_window.h"

int main(int, char* argv[]) {
  int qt_argc = 1;  // the greeting takes no options, so Qt sees only the program's name
  const auto application = OpenDisplay(qt_argc, argv);
  SystemClock clock;
  RandomSource random(clock);
  return RunGreeting<GreetingWindow>(clock, random);
}
