// The --idle watcher from the desktop's idle signal to the screensaver's first whole frame on every
// output, round after round, on Xvfb with two monitors (the X server's idle alarm, and the
// screensaver's windows mapped, both as the server tells the bench), on sway with two outputs and
// on GNOME Shell (a notification or watch of the bench's own at the same idle time, and the commit
// of each sky's first frame in the screensaver's own log of requests, both on libwayland's clock).
// On sway, swayidle running --saver, the idle daemon a user may run instead, is timed alike beside
// it. A figure, not a test: nothing fails on the goal.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "gnome_desktop.h"
#include "gnome_idle_probe.h"
#include "idle_rounds.h"
#include "sway_desktop.h"
#include "wayland_idle_probe.h"
#include "wayland_idle_to_frame.h"
#include "x11_idle_to_frame.h"

using namespace std::chrono_literals;

namespace {

constexpr double kGoalMilliseconds = 200;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSwayOutputs = 2, kGnomeMonitors = 2;
// The idle time, and then some for a loaded machine.
constexpr auto kIdleTimeout = std::chrono::seconds(kIdleSeconds) + 10s;
// evdev's code of a key that types nothing.
constexpr int kLeftShift = 42;

const std::vector<std::string> kIdleWatcher{GREETING_BINARY, "--idle", std::to_string(kIdleSeconds)};
// The idle daemon a user of sway may run instead, as the README sets it up.
const std::vector<std::string> kSwayidle{"swayidle", "-w", "timeout", std::to_string(kIdleSeconds),
                                         std::string(GREETING_BINARY) + " --saver"};

std::vector<double> OnSway(const std::vector<std::string>& watcher) {
  const SwayDesktop sway(kWidth, kHeight, SwayDesktop::Xwayland::kOff, kSwayOutputs);
  WaylandIdleProbe probe(sway.socket(), std::chrono::seconds(kIdleSeconds));
  return IdleToFrameOnWayland(
      watcher, sway.Environment(), kSwayOutputs, [&] { return probe.WaitForIdle(kIdleTimeout); },
      [&] { sway.TypeAKey(); });
}

std::vector<double> OnGnome() {
  GnomeDesktop shell(kWidth, kHeight, {.monitors = kGnomeMonitors});
  GnomeIdleProbe probe(shell.Bus(), std::chrono::seconds(kIdleSeconds));
  return IdleToFrameOnWayland(
      kIdleWatcher, shell.SessionEnvironment(), kGnomeMonitors, [&] { return probe.WaitForIdle(kIdleTimeout); },
      [&] { shell.TapKey(kLeftShift); });
}

struct Row {
  const char* desktop;
  int outputs;
  std::function<std::vector<double>()> measure;
};

// The reason's first line: a failed row's whole log would bury the table.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

void PrintRow(const Row& row) {
  try {
    std::vector<double> rounds = row.measure();
    std::sort(rounds.begin(), rounds.end());
    std::printf("%-32s | %7d | %6zu | %8.0f ms | %8.0f ms | %8.0f ms | %s\n", row.desktop, row.outputs, rounds.size(),
                rounds.front(), rounds[rounds.size() / 2], rounds.back(),
                rounds.back() <= kGoalMilliseconds ? "met" : "not met");
  } catch (const std::exception& failure) {
    std::printf("%-32s | %7d | not run: %s\n", row.desktop, row.outputs, FirstLine(failure.what()).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);  // GNOME's idle signal comes through its event loop
  std::printf("== --idle %d: from the desktop's idle signal to the screensaver's first whole frame on every output, "
              "at %dx%d an output; goal <= %.0f ms in every round ==\n",
              kIdleSeconds, kWidth, kHeight, kGoalMilliseconds);
  std::printf("%-32s | outputs | rounds |    fastest |     median |    slowest | goal\n", "desktop");
  for (const Row& row : std::vector<Row>{
           {"X11: Xvfb, XSync's IDLETIME", kX11Monitors, IdleToFrameOnX11},
           {"sway, its idle notification", kSwayOutputs, [] { return OnSway(kIdleWatcher); }},
           {"  swayidle running --saver", kSwayOutputs, [] { return OnSway(kSwayidle); }},
           {"GNOME Shell, Mutter's idle watch", kGnomeMonitors, OnGnome}})
    PrintRow(row);
  return 0;
}
