#include "desktops_report.h"

#include <algorithm>
#include <cstdio>

namespace {

// The goals. Damage only where items were and are: a tick moves seven boxes of about 7,000 pixels
// in all, each reported at its old place and its new, so some fourteen rectangles and 14,000 pixels,
// where the whole screen would be two million.
constexpr double kMostRectanglesPerTick = 20;
constexpr double kMostPixelsPerTick = 20'000;
constexpr double kCpuVersusBestFloor = 1.3;
constexpr double kMostCpuVersusBestFloor = 2;

constexpr const char* kRowFormat = "%-26s | %15s | %20s | %12s | %30s | %s\n";

std::string Percent(const std::optional<ClientFigures>& client) {
  if (!client) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", client->core_percent);
  return text;
}

std::string Damage(const DamagePerTick& damage) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f rect, %.0f px", damage.rectangles, damage.pixels);
  return text;
}

std::string Above(const std::optional<ClientFigures>& client) {
  if (!client) return "-";
  if (!client->above_other) return "no screenshot";
  return *client->above_other ? "yes" : "NO";
}

const char* Verdict(bool met) { return met ? "met" : "missed"; }

}  // namespace

void PrintTableHeading(ScreenSize size, std::chrono::seconds period) {
  std::printf("== %dx%d, another window open below; CPU of the whole session (X server, window manager or "
              "compositor, Xwayland, client) over %lld s, as a share of one core; damage the X server reports on "
              "the frame of the greeting's window per 10 ms tick, raw rectangles and their pixels ==\n",
              size.width, size.height, static_cast<long long>(period.count()));
  std::printf(kRowFormat, "desktop", "floor, depth 24", "floor, 32-bit visual", "the greeting",
              "the greeting's damage per tick", "greeting above the other window");
  std::fflush(stdout);
}

void PrintRow(const DesktopFigures& figures) {
  std::printf(kRowFormat, figures.desktop.c_str(), Percent(figures.floor).c_str(),
              Percent(figures.floor_with_alpha).c_str(), Percent(figures.greeting).c_str(),
              figures.greeting ? Damage(figures.greeting->damage).c_str() : "-", Above(figures.greeting).c_str());
  if (!figures.error.empty()) std::printf("  %s: %s\n", figures.desktop.c_str(), figures.error.c_str());
  // A window that never filled the screen is measured all the same, at the size it had.
  for (const auto& [client, name] : {std::pair{&figures.floor, "the floor, depth 24"},
                                     {&figures.floor_with_alpha, "the floor, 32-bit visual"},
                                     {&figures.greeting, "the greeting"}})
    if (*client && !(*client)->filled_screen)
      std::printf("  %s: the window of %s never filled the screen; its figures are of a smaller window\n",
                  figures.desktop.c_str(), name);
  std::fflush(stdout);
}

void PrintGoals(const std::vector<DesktopFigures>& desktops) {
  std::printf("\n== goals: damage only where items were and are (<= %.0f rectangles and %.0f px a tick); the "
              "greeting's CPU <= %.1fx the best floor's (%.0fx at most) ==\n",
              kMostRectanglesPerTick, kMostPixelsPerTick, kCpuVersusBestFloor, kMostCpuVersusBestFloor);
  for (const DesktopFigures& figures : desktops) {
    std::printf("%s: ", figures.desktop.c_str());
    if (!figures.floor || !figures.floor_with_alpha || !figures.greeting) {
      std::printf("not measured\n");
      continue;
    }
    const ClientFigures& greeting = *figures.greeting;
    const DamagePerTick& damage = greeting.damage;
    std::printf("damage %s a tick (the floor's %s, in 32 bits %s): %s; ", Damage(damage).c_str(),
                Damage(figures.floor->damage).c_str(), Damage(figures.floor_with_alpha->damage).c_str(),
                Verdict(damage.rectangles <= kMostRectanglesPerTick && damage.pixels <= kMostPixelsPerTick));
    const double best_floor = std::min(figures.floor->core_percent, figures.floor_with_alpha->core_percent);
    const double ratio = greeting.core_percent / best_floor;
    std::printf("CPU %.2fx the best floor: %s", ratio,
                ratio <= kCpuVersusBestFloor ? "met" : ratio <= kMostCpuVersusBestFloor ? "within the limit" : "missed");
    std::printf("\n");
  }
  std::fflush(stdout);
}
