#include "display/x11/run_in_host_window.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <QGuiApplication>

#include "display/qt/run_greeting.h"
#include "display/x11/x11_screen.h"
#include "display/x11/x11_window.h"

namespace {

// Hosts end their modules with SIGTERM, and some wait for them without a time limit. Nothing the
// greeting holds outlives it: the X server frees its windows with the connection.
void EndAtOnce(int) { _exit(0); }

}  // namespace

int RunInHostWindow(Clock& clock, RandomSource& random, std::uint32_t host) {
  std::signal(SIGTERM, EndAtOnce);
  const auto refuse = [](const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, problem.c_str());
    return 1;
  };
  if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr)
    return refuse("a screensaver's window is an X11 window, and this display is not X11");
  if (const auto problem = HostWindowProblem(host)) return refuse(*problem);
  return RunGreeting<X11Window>(clock, random, xcb_window_t{host});
}
