// The greeting's main block: connect to the display, pick the room that shows the greeting there,
// run it.
#include "display/qt/open_display.h"
#include "display/qt/run_greeting.h"
#include "display/qt/system_clock.h"
#include "display/widgets/greeting_window.h"
#include "display/x11/x11_window.h"
#include "display/x11/x11_screen.h"

int main(int, char* argv[]) {
  int qt_argc = 1;  // the greeting takes no options, so Qt sees only the program's name
  const auto application = OpenDisplay(qt_argc, argv);
  SystemClock clock;
  RandomSource random(clock);
  // Where the X server can move and paint the items by itself it does; the widgets serve elsewhere.
  if (X11RoomFits()) return RunGreeting<X11Window>(clock, random);
  return RunGreeting<GreetingWindow>(clock, random);
}
