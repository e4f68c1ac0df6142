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
