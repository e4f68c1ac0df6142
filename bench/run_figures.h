#pragma once

#include <optional>
#include <vector>

#include "greeting_session.h"
#include "process_usage.h"

// One client measured on a fresh X server, or Wayland desktop, of its own.
struct RunFigures {
  CpuTimes cpu;            // the client's, the server's and any compositor's, over the measured period
  ProcessMemory memory;    // the client's, at the end of the period
  std::optional<double> ticks_per_second;  // the greeting's fast ticks as seen on the screen
};

// Everything measured at one screen size.
struct SizeFigures {
  ScreenSize size;
  std::vector<RunFigures> greeting, floor, xsnow;
  std::vector<double> milliseconds_to_map;  // the greeting's, one per start
};
