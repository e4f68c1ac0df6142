#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop_under_test.h"
#include "frame_damage.h"
#include "x11/image.h"

// A client measured on a desktop above another window.
struct ClientFigures {
  double core_percent;                  // the whole session's CPU, as a share of one core
  DamagePerTick damage;                 // on the frame of the client's window
  std::optional<bool> above_other;      // whether it covers the screen above the other window; nullopt
                                        // without a screenshot
  bool filled_screen;                   // whether its window's frame came to fill the screen, by the
                                        // server's geometry, which serves where no screenshot does
};

struct ClientRun {
  std::vector<std::string> command;
  std::chrono::seconds period;
  std::filesystem::path screenshot;  // where the screenshot taken before the period goes
};

// Starts the client on `desktop`, waits for its window to show and settle, looks at the screen,
// measures the session's CPU over the period, then the damage on the window's frame, and ends the
// client. `other_colour` is the colour of the other window, which must not show. Throws
// std::runtime_error when the client does not come up.
ClientFigures MeasureClient(DesktopUnderTest& desktop, const ClientRun& run, x11_harness::Rgb other_colour);
