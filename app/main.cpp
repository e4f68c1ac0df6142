// The greeting's main block: connect to the display, create the window, run the loop.
#include "display/error_report.h"
#include "display/form_window.h"
#include "display/open_display.h"
#include "scene/system_clock.h"

int main(int, char* argv[]) {
  int qt_argc = 1;  // the greeting takes no options, so Qt sees only the program's name
  const auto application = OpenDisplay(qt_argc, argv);
  SystemClock clock;
  RandomSource random(clock);
  std::unique_ptr<FormWindow> window;
  try {
    window = std::make_unique<FormWindow>(clock, random, kTimers);
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
    return 1;
  }
  window->Show();
  return application->exec();
}
