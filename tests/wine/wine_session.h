#pragma once

#include <string>

#include "greeting_session.h"

// The greeting for Windows under Wine, in a session of its own as the Linux greeting's tests have.
// WINEPREFIX names the prefix, made by make-prefix.

// Stops Wine's server, and whatever Windows program it still serves, as it goes.
class WineServerStop {
 public:
  WineServerStop() = default;
  ~WineServerStop();
  WineServerStop(const WineServerStop&) = delete;
  WineServerStop& operator=(const WineServerStop&) = delete;
};

// Windows' own density, at which the greeting's layout is drawn as designed.
inline constexpr int kWindowsDpi = 96;

// How a session starts `program` under Wine, on a screen of `dpi` dots per inch: under Openbox,
// since without a window manager Wine takes two seconds to destroy a window that covers the screen.
SessionSetup UnderWine(const std::string& program = WINDOWS_GREETING, int dpi = kWindowsDpi);

class WineSession {
 public:
  // Starts the server, Openbox, Wine's server and desktop on that server, then the program, as
  // GreetingSession does.
  explicit WineSession(ScreenSize size, SessionSetup setup = UnderWine());

  GreetingSession& operator*() { return session_; }
  GreetingSession* operator->() { return &session_; }

 private:
  WineServerStop stop_;  // first, so that it acts once the session has ended
  GreetingSession session_;
};
