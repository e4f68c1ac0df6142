#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "client_on_desktop.h"
#include "greeting_session.h"

// Everything measured on one desktop; `error` says why the rest is missing.
struct DesktopFigures {
  std::string desktop;
  std::optional<ClientFigures> floor, floor_with_alpha, greeting;
  std::string error;
};

// The table, a row as each desktop is done, then a line per desktop on the goals. Every number
// printed is one measured in this run, or arithmetic on such numbers.
void PrintTableHeading(ScreenSize size, std::chrono::seconds period);
void PrintRow(const DesktopFigures& figures);
void PrintGoals(const std::vector<DesktopFigures>& desktops);

// Everything measured on one Wayland desktop with Wayland clients; `error` says why the rest is
// missing.
struct WaylandDesktopFigures {
  std::string desktop;
  std::optional<WaylandClientFigures> floor, greeting;
  std::string error;
};

// The same for the Wayland clients: a heading, two lines per desktop, then a line per desktop on
// the goals, measured against the native floor.
void PrintWaylandHeading(ScreenSize size, std::chrono::seconds period);
void PrintWaylandRow(const WaylandDesktopFigures& figures);
void PrintWaylandGoals(const std::vector<WaylandDesktopFigures>& desktops);
