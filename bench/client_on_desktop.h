#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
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

// A client measured on a Wayland desktop as a Wayland client, with no X display in its
// environment.
struct WaylandClientFigures {
  double core_percent;   // the whole session's CPU, as a share of one core
  double peak_megabytes;  // the client's peak resident memory
  // The fast ticks a second the screen shows, from the crawler's moves over the period; nullopt
  // without screenshots.
  std::optional<double> ticks_per_second;
  // The first frame on the screen, after exec: not before the last screenshot that did not show it
  // was asked for, and not after the first one that did was taken. nullopt without screenshots.
  struct Span {
    double earliest_ms, latest_ms;
  };
  std::optional<Span> first_frame;
  // Which Wayland libraries it loaded, as /proc shows its mappings: libwayland-client, and Qt's
  // Wayland platform's library, which talks to the compositor through it.
  bool maps_wayland_client, maps_qt_wayland_client;
};

struct WaylandClientRun {
  std::vector<std::string> command;
  std::chrono::seconds period;
  std::filesystem::path screenshot;  // where the screenshot taken before the period goes
  // Where the client's crawler shows in a screenshot, if it does.
  std::function<std::optional<x11_harness::Rect>(const x11_harness::Image&)> crawler;
};

// Starts the client on `desktop` without DISPLAY, watches for its first frame where the desktop
// gives screenshots, lets it settle, then measures the session's CPU over the period, with the
// crawler seen before and after it. Throws std::runtime_error when the client does not come up or
// ends.
WaylandClientFigures MeasureWaylandClient(DesktopUnderTest& desktop, const WaylandClientRun& run);
