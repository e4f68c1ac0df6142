/*
 * Checks the display, then the host's window, and starts the greeting only when both will do.
 * Looking at the window yields a problem to report, word that the window went, or a view to build
 * the greeting's window from.
 */
#include "display/x11/run_in_host_window.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include <QGuiApplication>

#include "display/qt/run_greeting.h"
#include "display/x11/x11_host_window.h"
#include "display/x11/x11_window.h"

int RunInHostWindow(Clock& clock, RandomSource& random, std::uint32_t host) {
  const auto refuse = [](const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, problem.c_str());
    return 1;
  };
  // The QGuiApplication must already exist here.
  if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr)
    return refuse("a screensaver's window is an X11 window, and this display is not X11");
  const HostWindowLook look = LookAtHostWindow(host);
  if (const auto* problem = std::get_if<std::string>(&look)) return refuse(*problem);
  // The host ended the screensaver while the greeting looked at its window.
  if (std::holds_alternative<HostWindowWentWhileSeen>(look)) return 0;
  // std::get throws on any other outcome, so the cases above must return first.
  return RunGreeting<X11Window>(clock, random, std::make_unique<X11HostWindow>(std::get<HostWindowView>(look)));
}
