/*
 * Runs the greeting on headless sway desktops, plainly and then with --saver, and prints a table
 * row and a line on the goals for each. Each way of running gets two desktops in turn: the first
 * counts logged requests, the second measures CPU while shown, then CPU with the output off, then
 * peak memory. One struct gathers the figures, and both the row and the verdicts are printed from
 * it. A run that throws gets its message as its row and no line on the goals, and the loop goes
 * on.
 */
#include "paced_on_sway.h"

#include <signal.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <tuple>
#include <string>
#include <thread>
#include <vector>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "process_usage.h"
#include "sway_desktop.h"
#include "wayland_requests.h"
#include "x11/child_process.h"

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr const char* kOutput = "HEADLESS-1";
// Start-up work is over by then, and an output just switched has settled.
constexpr auto kSettle = 2s;
// Both counts are divided by this span, so 300 commits logged in it make 60.0 a second.
constexpr auto kCountSpan = 5s;
constexpr auto kStopGrace = 5s;

// The goals: the output off costs next to nothing, a fifth of showing at most; 30 MB at most.
constexpr double kMostOffPercent = 0.3;
constexpr double kMostOffShare = 0.2;
constexpr double kMostPeakMegabytes = 30;

struct PacedFigures {
  double commits_a_second, frames_a_second;  // the sky's commits, and the frame callbacks sway said done
  double shown_client, shown_sway;           // CPU while shown, as a share of one core
  double off_client, off_sway;               // while the output is off
  const char* off_how;                       // powered off, or sway stopped where it cannot
  double peak_megabytes;
};

// Returns only once a screenshot has shown the greeting and the settling time is over, so a caller
// can begin to measure at once. The caller owns the process; declared after its desktop, it is
// destroyed before it.
std::unique_ptr<x11_harness::ChildProcess> Start(const SwayDesktop& sway, const std::vector<std::string>& command,
                                                 x11_harness::Environment environment) {
  auto greeting = std::make_unique<x11_harness::ChildProcess>(command, environment.Entries());
  if (!sway.WaitForScreenshot(kDrawTimeout, GreetingAllOver))
    throw std::runtime_error("the greeting did not show: " + greeting->StandardError());
  std::this_thread::sleep_for(kSettle);
  return greeting;
}

// Shares of one core for the greeting and for sway, which takes the server's place in CpuOver. The
// divisor is the time really taken, not the period asked for: 0.05 s of CPU in 10 s gives 0.5.
std::pair<double, double> PercentOver(const SwayDesktop& sway, pid_t greeting, std::chrono::seconds period) {
  const CpuTimes cpu = CpuOver(greeting, sway.pid(), period);
  return {100 * cpu.client / cpu.seconds, 100 * cpu.server / cpu.seconds};
}

// Each figure from a run of its own: the log of requests costs the greeting CPU time.
PacedFigures MeasureOne(const std::vector<std::string>& command, std::chrono::seconds period) {
  PacedFigures figures{};
  {
    // The inner scope destroys this greeting and its sway before the second desktop is made, so
    // the two never compete for the CPU.
    const SwayDesktop sway(kWidth, kHeight, SwayDesktop::Xwayland::kOff);
    const auto greeting = Start(sway, command, sway.Environment().Set(kLogRequests, "client"));
    const RequestsSent sent = RequestsOver(*greeting, kCountSpan);
    const double seconds = std::chrono::duration<double>(kCountSpan).count();
    figures.commits_a_second = sent.sky_commits / seconds;
    figures.frames_a_second = sent.sky_frames / seconds;
    greeting->Terminate(kStopGrace);
  }
  const SwayDesktop sway(kWidth, kHeight, SwayDesktop::Xwayland::kOff);
  const auto greeting = Start(sway, command, sway.Environment());
  std::tie(figures.shown_client, figures.shown_sway) = PercentOver(sway, greeting->pid(), period);
  // sway 1.7 fails to switch a headless output off, by power or by disabling it alike; there sway
  // is stopped instead, which sends the greeting no frame callback either and costs nothing itself.
  figures.off_how = "powered off";
  if (!sway.PowerOutput(kOutput, false)) {
    figures.off_how = "sway stopped";
    // A stopped process keeps its entries in /proc, so PercentOver can still read sway's CPU time.
    kill(sway.pid(), SIGSTOP);
  }
  // Keeps the work of switching off out of the figures for the output being off.
  std::this_thread::sleep_for(kSettle);
  std::tie(figures.off_client, figures.off_sway) = PercentOver(sway, greeting->pid(), period);
  // Sent in both cases, as SIGCONT leaves a running process as it was. A process left stopped
  // would not act on a request to end.
  kill(sway.pid(), SIGCONT);
  // Asked before MemoryOf, which would throw for an ended process too, but without the greeting's
  // own error output.
  if (greeting->WaitForExit(0ms)) throw std::runtime_error("the greeting ended: " + greeting->StandardError());
  // The peak is a high-water mark, so one reading here covers the whole second run; it must come
  // before the greeting is terminated.
  figures.peak_megabytes = MemoryOf(greeting->pid()).peak;
  greeting->Terminate(kStopGrace);
  return figures;
}

// The heading and the rows share this format, so their columns line up. Each column is a string,
// which lets Number add the unit before the padding is applied.
constexpr const char* kRowFormat = "%-9s | %14s | %17s | %10s | %10s | %12s | %10s | %10s | %s\n";

std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void PrintRow(const char* name, const PacedFigures& figures) {
  std::printf(kRowFormat, name, Number("%.1f", figures.commits_a_second).c_str(),
              Number("%.1f", figures.frames_a_second).c_str(), Number("%.2f %%", figures.shown_client).c_str(),
              Number("%.2f %%", figures.shown_sway).c_str(), figures.off_how,
              Number("%.2f %%", figures.off_client).c_str(), Number("%.2f %%", figures.off_sway).c_str(),
              Number("%.1f MB", figures.peak_megabytes).c_str());
}

// The output goal needs both limits to hold: 0.25 % off against 2.0 % shown is met, as 0.2 of that
// is 0.4, but against 1.0 % shown it is missed.
void PrintGoals(const char* name, const PacedFigures& figures) {
  std::printf("%s: %.1f commits a second for %.1f frames: %s; ", name, figures.commits_a_second,
              figures.frames_a_second, figures.commits_a_second <= figures.frames_a_second ? "met" : "missed");
  const double off = figures.off_client + figures.off_sway;
  const double shown = figures.shown_client + figures.shown_sway;
  std::printf("output %s %.2f %% of a core, %.2f of shown: %s; ", figures.off_how, off, off / shown,
              off <= kMostOffPercent && off <= kMostOffShare * shown ? "met" : "missed");
  std::printf("peak memory %.1f MB: %s\n", figures.peak_megabytes,
              figures.peak_megabytes <= kMostPeakMegabytes ? "met" : "missed");
}

}  // namespace

void MeasurePacedOnSway(std::chrono::seconds period) {
  std::printf("\n== the greeting paced by sway, no Xwayland: %dx%d at 60 Hz; the sky's commits and the frame "
              "callbacks sway said done a second, over %lld s with the requests logged; CPU over %lld s, as a "
              "share of one core, while shown and with the output powered off (sway stopped where it cannot) ==\n",
              kWidth, kHeight, static_cast<long long>(kCountSpan.count()), static_cast<long long>(period.count()));
  std::printf(kRowFormat, "greeting", "commits a sec", "frames done a sec", "shown: it", "sway", "output", "off: it",
              "sway", "peak memory");
  std::fflush(stdout);
  std::vector<std::pair<const char*, PacedFigures>> measured;
  for (const auto& [name, command] : {std::pair<const char*, std::vector<std::string>>{"plain", {GREETING_BINARY}},
                                      {"--saver", {GREETING_BINARY, "--saver"}}}) {
    try {
      // MeasureOne runs before anything is appended, so a run that throws leaves no entry behind
      // for the goals.
      measured.emplace_back(name, MeasureOne(command, period));
      PrintRow(name, measured.back().second);
    } catch (const std::exception& failure) {
      std::printf("%-9s | %s\n", name, failure.what());
    }
    std::fflush(stdout);
  }
  std::printf("\n== goals paced by sway: commits a second <= frames done a second; the output off costs greeting and "
              "sway <= %.1f %% of a core and <= %.0f %% of shown; peak memory <= %.0f MB ==\n",
              kMostOffPercent, 100 * kMostOffShare, kMostPeakMegabytes);
  for (const auto& [name, figures] : measured) PrintGoals(name, figures);
  std::fflush(stdout);
}
