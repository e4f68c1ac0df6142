#include "x11/window_manager.h"

#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>

#include "x11/compositor.h"
#include "x11/environment.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

namespace x11_harness {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(2);

// Neither is to talk to a session manager: there is none. xfwm4 reads its settings through Xfconf,
// which needs a session bus, so it gets one of its own.
struct Launch {
  std::string name;
  std::vector<std::string> command;
};

Launch LaunchOf(WindowManager::Program program) {
  switch (program) {
    case WindowManager::Program::kOpenbox:
      return {"openbox", {"openbox", "--sm-disable"}};
    case WindowManager::Program::kXfwm4Compositing:
      return {"xfwm4", {"dbus-run-session", "--", "xfwm4", "--compositor=on", "--sm-client-disable"}};
  }
  throw std::logic_error("no such window manager");
}

}  // namespace

// Owning the WM_S0 selection is not enough: Openbox takes it before its event loop runs, and now and
// then a window mapped in between stays unmapped for good. A probe window that gets a frame shows
// that the window manager manages new windows; it is mapped again until then, in case its request
// was lost.
WindowManager::WindowManager(const std::string& display_name, XConnection& connection, Program program)
    : process_(LaunchOf(program).command, Environment().Set("DISPLAY", display_name).Entries()) {
  Display* display = connection.display();
  const Window probe = XCreateSimpleWindow(display, connection.root(), 0, 0, 10, 10, 0, 0, 0);
  const bool managing = PollUntil(kStartTimeout, [&] {
    if (TopLevelOf(connection, probe) != probe || process_.WaitForExit(std::chrono::milliseconds(0))) return true;
    XMapWindow(display, probe);  // again, in case the last request went unseen
    return false;
  });
  XDestroyWindow(display, probe);
  XSync(display, False);
  const bool ready =
      managing && (program != Program::kXfwm4Compositing || PollUntil(kStartTimeout, [&] {
                     return Compositing(connection) || process_.WaitForExit(std::chrono::milliseconds(0));
                   }));
  if (!ready || process_.WaitForExit(std::chrono::milliseconds(0)))
    throw std::runtime_error(LaunchOf(program).name + " did not take over the screen: " + process_.StandardError());
}

WindowManager::~WindowManager() { process_.Terminate(kStopGrace); }

}  // namespace x11_harness
