#include "wine_session.h"

#include "x11/child_process.h"

using namespace std::chrono_literals;

WineServerStop::~WineServerStop() {
  x11_harness::ChildProcess stop({"wineserver", "--kill"}, x11_harness::Environment().Entries());
  stop.WaitForExit(10s);
}

SessionSetup UnderWine(const std::string& program) {
  SessionSetup setup;
  setup.desktop = Desktop::kOpenbox;
  setup.command = {START_IN_WINE, program};
  return setup;
}

WineSession::WineSession(ScreenSize size, SessionSetup setup) : session_(size, std::move(setup)) {}
