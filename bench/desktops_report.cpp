/*
 * Turns the figures of a benchmark run into text on standard output: a table whose rows can appear
 * one by one as desktops finish, then a closing pass that grades each desktop. The X clients and
 * the Wayland clients have parallel sets of functions, called in the order heading, rows, goals.
 * Small formatters turn each figure into a cell, and an absent optional becomes a dash or a
 * phrase, so a desktop that failed half way still gets its row. The grading compares the raw
 * figures with the constants below, not the rounded text. Nothing is kept between calls.
 */
#include "desktops_report.h"

#include <algorithm>
#include <cstdio>

namespace {

// The goals. Damage only where items were and are: a tick moves seven boxes of about 7,000 pixels
// in all, each reported at its old place and its new, so some fourteen rectangles and 14,000 pixels,
// where the whole screen would be two million.
constexpr double kMostRectanglesPerTick = 20;
constexpr double kMostPixelsPerTick = 20'000;
// CPU is graded in two steps: a ratio up to this one is "met", one up to the next constant is
// "within the limit", and anything above is "missed".
constexpr double kCpuVersusBestFloor = 1.3;
constexpr double kMostCpuVersusBestFloor = 2;

// The heading and the rows share this format, which keeps the columns aligned. It takes exactly
// six C strings, so a new column needs a change here and in both printf calls.
constexpr const char* kRowFormat = "%-26s | %15s | %20s | %12s | %30s | %s\n";

// The goals on Wayland, against the native floor in the same session.
constexpr double kWaylandCpuVersusFloor = 1.2;
constexpr double kMostWaylandCpuVersusFloor = 1.5;
constexpr double kMostPeakMegabytes = 30;
constexpr double kMostFirstFrameMs = 100;
// Printed in the heading of the goals only; the verdict uses the lower bound below, so 99.2 ticks
// a second counts as met.
constexpr double kTicksPerSecond = 100;
// Screenshots are asked for a few tens of milliseconds before they are taken, on both sides of the
// period alike, so the pace seen may stray that much from the pace shown.
constexpr double kLeastTicksPerSecond = 99;

// Seven C strings, shared by the heading, the measured lines and the lines of dashes.
constexpr const char* kWaylandRowFormat = "%-11s | %-8s | %9s | %11s | %15s | %19s | %s\n";

std::string Percent(const std::optional<ClientFigures>& client) {
  if (!client) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", client->core_percent);
  return text;
}

// Rounds for display only: 20.04 rectangles print as "20.0 rect", yet miss a goal of at most 20.
std::string Damage(const DamagePerTick& damage) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f rect, %.0f px", damage.rectangles, damage.pixels);
  return text;
}

// Two optionals are told apart here: no client gives a dash, while a client measured without a
// screenshot gives a phrase.
std::string Above(const std::optional<ClientFigures>& client) {
  if (!client) return "-";
  // Tests whether there is an answer, not what the answer is; the value itself is read on the next
  // line.
  if (!client->above_other) return "no screenshot";
  return *client->above_other ? "yes" : "NO";
}

const char* Verdict(bool met) { return met ? "met" : "missed"; }

// The format must take exactly one double. It arrives as a variable, so callers have to keep to
// that themselves.
std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FirstFrame(const WaylandClientFigures& client) {
  if (!client.first_frame) return "no screenshot";
  char text[64];
  std::snprintf(text, sizeof text, "%.0f to %.0f ms", client.first_frame->earliest_ms, client.first_frame->latest_ms);
  return text;
}

// What the client's mappings show of how it talks to the compositor.
const char* WaylandLibraries(const WaylandClientFigures& client) {
  // Qt's library is tested first because it reaches the compositor through libwayland-client, so a
  // Qt client can have both mapped. In the other order it would be reported as talking to the
  // compositor by its own code.
  if (client.maps_qt_wayland_client) return "Qt's Wayland platform (maps libQt6WaylandClient)";
  if (client.maps_wayland_client) return "its own (maps libwayland-client, not libQt6WaylandClient)";
  return "none mapped";
}

void PrintWaylandClient(const char* desktop, const char* client, const std::optional<WaylandClientFigures>& figures) {
  if (!figures) {
    std::printf(kWaylandRowFormat, desktop, client, "-", "-", "-", "-", "-");
    return;
  }
  // The strings made by Number and FirstFrame are temporaries that live until the whole printf
  // statement ends, so their c_str() pointers stay valid while it prints.
  std::printf(kWaylandRowFormat, desktop, client, Number("%.2f %%", figures->core_percent).c_str(),
              Number("%.1f MB", figures->peak_megabytes).c_str(),
              figures->ticks_per_second ? Number("%.1f", *figures->ticks_per_second).c_str() : "no screenshot",
              FirstFrame(*figures).c_str(), WaylandLibraries(*figures));
}

// Whether the first frame met its goal, as far as the span it lies in tells.
const char* FirstFrameVerdict(const WaylandClientFigures& client) {
  if (!client.first_frame) return "not seen";
  // The true moment lies somewhere in the span, so the goal is met for certain only if the latest
  // end is within it, and missed only if the earliest end is past it. With a goal of 100 ms, 60 to
  // 90 is met, 110 to 140 is missed, and 80 to 130 cannot be told.
  if (client.first_frame->latest_ms <= kMostFirstFrameMs) return "met";
  if (client.first_frame->earliest_ms > kMostFirstFrameMs) return "missed";
  return "cannot tell";
}

}  // namespace

void PrintTableHeading(ScreenSize size, std::chrono::seconds period) {
  std::printf("== %dx%d, another window open below; CPU of the whole session (X server, window manager or "
              "compositor, Xwayland, client) over %lld s, as a share of one core; damage the X server reports on "
              "the frame of the greeting's window per 10 ms tick, raw rectangles and their pixels ==\n",
              size.width, size.height, static_cast<long long>(period.count()));
  std::printf(kRowFormat, "desktop", "floor, depth 24", "floor, 32-bit visual", "the greeting",
              "the greeting's damage per tick", "greeting above the other window");
  // Output to a file or pipe is buffered in full, so without the flush the heading would not show
  // while the first desktop is being measured.
  std::fflush(stdout);
}

void PrintRow(const DesktopFigures& figures) {
  std::printf(kRowFormat, figures.desktop.c_str(), Percent(figures.floor).c_str(),
              Percent(figures.floor_with_alpha).c_str(), Percent(figures.greeting).c_str(),
              figures.greeting ? Damage(figures.greeting->damage).c_str() : "-", Above(figures.greeting).c_str());
  // The error goes under the row rather than in place of it: if the greeting fails after both
  // floors ran, their figures still stand above.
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
    // All three clients are needed, since the ratio takes the better of the two floors; a partly
    // measured desktop keeps its row in the table but gets no grades.
    if (!figures.floor || !figures.floor_with_alpha || !figures.greeting) {
      std::printf("not measured\n");
      continue;
    }
    const ClientFigures& greeting = *figures.greeting;
    const DamagePerTick& damage = greeting.damage;
    std::printf("damage %s a tick (the floor's %s, in 32 bits %s): %s; ", Damage(damage).c_str(),
                Damage(figures.floor->damage).c_str(), Damage(figures.floor_with_alpha->damage).c_str(),
                Verdict(damage.rectangles <= kMostRectanglesPerTick && damage.pixels <= kMostPixelsPerTick));
    // The cheaper floor is the stricter yardstick. With floors at 2.0 % and 2.5 % and the greeting
    // at 2.8 %, the ratio is 2.8 / 2.0 = 1.4, which is "within the limit".
    const double best_floor = std::min(figures.floor->core_percent, figures.floor_with_alpha->core_percent);
    const double ratio = greeting.core_percent / best_floor;
    std::printf("CPU %.2fx the best floor: %s", ratio,
                ratio <= kCpuVersusBestFloor ? "met" : ratio <= kMostCpuVersusBestFloor ? "within the limit" : "missed");
    std::printf("\n");
  }
  std::fflush(stdout);
}

void PrintWaylandHeading(ScreenSize size, std::chrono::seconds period) {
  std::printf("\n== Wayland clients, no X display: %dx%d; CPU of the whole session (compositor, its idle Xwayland "
              "where it starts one, client) over %lld s, as a share of one core; the client's peak resident memory; "
              "fast ticks a second from the crawler's moves in the compositor's screenshots; the first frame after "
              "exec, between the last screenshot without it and the first with it; how the client talks to the "
              "compositor ==\n",
              size.width, size.height, static_cast<long long>(period.count()));
  std::printf(kWaylandRowFormat, "desktop", "client", "CPU", "peak memory", "ticks a second", "first frame",
              "Wayland library");
  std::fflush(stdout);
}

void PrintWaylandRow(const WaylandDesktopFigures& figures) {
  PrintWaylandClient(figures.desktop.c_str(), "floor", figures.floor);
  PrintWaylandClient(figures.desktop.c_str(), "greeting", figures.greeting);
  if (!figures.error.empty()) std::printf("  %s: %s\n", figures.desktop.c_str(), figures.error.c_str());
  std::fflush(stdout);
}

void PrintWaylandGoals(const std::vector<WaylandDesktopFigures>& desktops) {
  std::printf("\n== goals on Wayland: the greeting's CPU <= %.1fx the native floor's (%.1fx at most); peak memory <= "
              "%.0f MB; first frame <= %.0f ms after exec; %.0f ticks a second ==\n",
              kWaylandCpuVersusFloor, kMostWaylandCpuVersusFloor, kMostPeakMegabytes, kMostFirstFrameMs,
              kTicksPerSecond);
  for (const WaylandDesktopFigures& figures : desktops) {
    std::printf("%s: ", figures.desktop.c_str());
    if (!figures.floor || !figures.greeting) {
      std::printf("not measured\n");
      continue;
    }
    const WaylandClientFigures& greeting = *figures.greeting;
    // There is one native floor here, so no minimum is taken: a floor of 3.0 % and a greeting of
    // 4.2 % give 1.4, above 1.2 but not above 1.5, hence "within the limit".
    const double ratio = greeting.core_percent / figures.floor->core_percent;
    std::printf("CPU %.2fx the floor: %s; ", ratio,
                ratio <= kWaylandCpuVersusFloor       ? "met"
                : ratio <= kMostWaylandCpuVersusFloor ? "within the limit"
                                                      : "missed");
    std::printf("peak memory %.1f MB: %s; ", greeting.peak_megabytes,
                Verdict(greeting.peak_megabytes <= kMostPeakMegabytes));
    std::printf("first frame: %s; ", FirstFrameVerdict(greeting));
    // A desktop without screenshots has no pace to judge, so it reads "not seen" instead of
    // counting as missed.
    if (greeting.ticks_per_second)
      std::printf("%.1f ticks a second: %s", *greeting.ticks_per_second,
                  Verdict(*greeting.ticks_per_second >= kLeastTicksPerSecond));
    else
      std::printf("ticks a second: not seen");
    std::printf("\n");
  }
  std::fflush(stdout);
}
