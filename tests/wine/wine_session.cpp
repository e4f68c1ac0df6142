/*
 * Builds the setup that starts a Windows program under Wine, and shuts Wine's server down when a
 * session goes.
 */
#include "wine_session.h"

#include <string>

#include "x11/child_process.h"

using namespace std::chrono_literals;

WineServerStop::~WineServerStop() {
  x11_harness::ChildProcess stop({"wineserver", "--kill"}, x11_harness::Environment().Entries());
  // Gives up after ten seconds; `stop`'s destructor then kills the command.
  stop.WaitForExit(10s);
}

SessionSetup UnderWine(const std::string& program, int dpi) {
  SessionSetup setup;
  setup.desktop = Desktop::kOpenbox;
  setup.command = {START_IN_WINE, program};
  setup.environment.Set("LOG_PIXELS", std::to_string(dpi));
  return setup;
}

WineSession::WineSession(ScreenSize size, SessionSetup setup) : session_(size, std::move(setup)) {}
