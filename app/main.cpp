// The greeting's main block: read how it was started, connect to the display, pick the room that
// shows the greeting there, run it.
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/room_choice.h"
#include "app/start_idle_watcher.h"
#include "command_line/command_line.h"
#include "display/qt/end_on_terminate.h"
#include "display/qt/open_display.h"
#include "display/qt/run_greeting.h"
#include "display/qt/system_clock.h"
#include "display/wayland/own_sky.h"
#include "display/wayland/saver_skies.h"
#include "display/wayland/wayland_connection.h"
#include "display/widgets/greeting_window.h"
#include "display/x11/run_in_host_window.h"
#include "display/x11/run_saver.h"
#include "display/x11/x11_screen.h"
#include "display/x11/x11_window.h"

int main(int argc, char* argv[]) {
  const CommandLine command_line = ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (command_line.action != CommandLine::Action::kRun)
    return Answer(command_line, program_invocation_short_name, std::cout, std::cerr);
  // The idle watcher is a program of its own without Qt: it waits all day, and its screensaver is a
  // process of its own.
  if (command_line.idle_seconds) return StartIdleWatcher(argv);
  if (command_line.in_host_window || command_line.saver) EndAtOnceOnTerminate();
  const HostWindow host = HostWindowOf(command_line, std::getenv("XSCREENSAVER_WINDOW"));
  if (command_line.in_host_window && !host.id) {
    std::cerr << program_invocation_short_name << ": " << host.error << "\n";
    return 1;
  }
  const auto wayland = command_line.in_host_window ? nullptr : WaylandRoomConnection(command_line.saver);
  int qt_argc = 1;  // Qt sees only the program's name
  const std::unique_ptr<QGuiApplication> application =
      wayland ? StartQtWithoutDisplay(qt_argc, argv) : OpenDisplay(qt_argc, argv);
  SystemClock clock;
  RandomSource random(clock);
  if (wayland && command_line.saver) return RunSaver(clock, random, *wayland);
  if (wayland) return RunGreeting<OwnSky>(clock, random, *wayland);
  if (command_line.in_host_window) return RunInHostWindow(clock, random, *host.id);
  if (command_line.saver) return RunSaver(clock, random);
  // Where the X server can move and paint the items by itself it does; the widgets serve elsewhere.
  if (X11RoomFits()) return RunGreeting<X11Window>(clock, random);
  return RunGreeting<GreetingWindow>(clock, random);
}
