/*
 * Turns measured runs into text on standard output: headings, single runs, ratios within a round,
 * medians for a screen size and verdicts on the goals. Small functions of type Figure each take
 * one number from a run, and MedianOf applies one of them to a list of runs, so the printing code
 * just names the figure it wants. Nothing is kept between calls; the numbers come from the
 * arguments and the goal constants.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace {

// The goals.
constexpr double kMostCpuVersusFloor = 1.5;
// A harder mark on the same ratio, with a verdict of its own; missing it leaves the goal above
// untouched.
constexpr double kMoonshotCpuVersusFloor = 1.2;
// A tick of 10 ms makes 100 a second at full pace, so this allows 10 lost ticks in 20 s.
constexpr double kLeastTicksPerSecond = 99.5;
constexpr double kMostPeakMegabytes = 30;
constexpr double kMostMillisecondsToMap = 100;
constexpr double kMostWestonVersusX11 = 2;

using Figure = double (*)(const RunFigures&);

double ClientCpu(const RunFigures& run) { return run.cpu.client; }
double ServerCpu(const RunFigures& run) { return run.cpu.server; }
double CompositorCpu(const RunFigures& run) { return run.cpu.compositor; }
// CpuOver leaves the compositor at 0 where none was given, so the same sum serves runs on plain
// X11 and on Wayland.
double TotalCpu(const RunFigures& run) { return run.cpu.client + run.cpu.server + run.cpu.compositor; }
double CorePercent(const RunFigures& run) { return 100 * TotalCpu(run) / run.cpu.seconds; }
// The run must hold a tick rate, as the optional is not checked here. PrintRun tests it first, and
// the medians ask for it only of the greeting's runs.
double TicksPerSecond(const RunFigures& run) { return *run.ticks_per_second; }
// CPU of the client and the X server together per fast tick delivered, in µs.
double MicrosecondsPerTick(const RunFigures& run) {
  // Rate times seconds gives the ticks delivered: 0.2 s of CPU over 20 s at 100 ticks/s is 2000
  // ticks, so 100 µs each.
  return 1e6 * TotalCpu(run) / (TicksPerSecond(run) * run.cpu.seconds);
}
double Peak(const RunFigures& run) { return run.memory.peak; }
double Private(const RunFigures& run) { return run.memory.private_dirty; }
double Files(const RunFigures& run) { return run.memory.files; }
double SharedMemory(const RunFigures& run) { return run.memory.shared_memory; }

// Takes its own copy to sort, so the caller's list keeps its order, in which PrintMedians prints
// the start times. There must be at least one value. An even count takes the mean of the middle
// two: 70, 80, 90 and 100 give 85.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each figure gets its own median, possibly from a different run, so the medians of client and X
// need not add up to the median of their total.
double MedianOf(const std::vector<RunFigures>& runs, Figure figure) {
  std::vector<double> values;
  for (const RunFigures& run : runs) values.push_back(figure(run));
  return Median(values);
}

const char* Verdict(bool met) { return met ? "met" : "missed"; }

void PrintSize(const ScreenSize& size) { std::printf("%dx%d", size.width, size.height); }

// Uses no figure that rests on the tick rate, so runs without one can be passed.
void PrintClientMedians(const char* client, const std::vector<RunFigures>& runs) {
  std::printf("  %-8s CPU %.2f %% of a core (client %.2f s, X %.2f s), peak RSS %.1f MB (private %.1f)\n", client,
              MedianOf(runs, CorePercent), MedianOf(runs, ClientCpu), MedianOf(runs, ServerCpu), MedianOf(runs, Peak),
              MedianOf(runs, Private));
}

}  // namespace

void PrintSizeHeading(const ScreenSize& size) {
  std::printf("\n== ");
  PrintSize(size);
  std::printf(": each run on a fresh Xvfb of this size ==\n");
}

void PrintWestonHeading(const ScreenSize& size) {
  std::printf("\n== ");
  PrintSize(size);
  std::printf(" on Wayland: each run on a fresh headless Weston (pixman) with Xwayland; X is Xwayland ==\n");
}

void PrintRun(int round, const char* client, const RunFigures& run) {
  std::printf("round %d %-8s CPU client %.2f s + X %.2f s", round, client, ClientCpu(run), ServerCpu(run));
  if (run.cpu.compositor > 0) std::printf(" + Weston %.2f s", CompositorCpu(run));
  std::printf(" = %.2f s in %.1f s (%.2f %% of a core)", TotalCpu(run), run.cpu.seconds, CorePercent(run));
  if (run.ticks_per_second) std::printf(", %.2f ticks/s", TicksPerSecond(run));
  // The 17 blanks put the memory line under "CPU" in the line above, for round numbers of one
  // digit.
  std::printf("\n%17speak RSS %.1f MB; RSS now %.1f MB: private %.1f, files %.1f, shared memory %.1f\n", "", Peak(run),
              run.memory.resident, Private(run), Files(run), SharedMemory(run));
  std::fflush(stdout);
}

void PrintRoundRatios(int round, const SizeFigures& figures) {
  // The last entry of each list is taken as this round's, so all three clients must have been
  // appended before the call.
  const RunFigures &greeting = figures.greeting.back(), &floor = figures.floor.back(), &xsnow = figures.xsnow.back();
  std::printf("round %d greeting/floor: CPU client+X %.2f, peak RSS %.1f; greeting/xsnow: CPU client+X %.3f, "
              "peak RSS %.2f\n",
              round, CorePercent(greeting) / CorePercent(floor), Peak(greeting) / Peak(floor),
              CorePercent(greeting) / CorePercent(xsnow), Peak(greeting) / Peak(xsnow));
  std::fflush(stdout);
}

// The ratios here are medians divided by medians, not medians of the ratios PrintRoundRatios
// printed, so they can differ from all of those. The greeting's runs must all hold a tick rate.
void PrintMedians(const SizeFigures& figures) {
  const std::vector<RunFigures>& ours = figures.greeting;
  std::printf("medians of %zu runs:\n", ours.size());
  std::printf("  greeting CPU %.2f %% of a core (client %.2f s, X %.2f s), %.2f ticks/s, %.0f us CPU per tick, "
              "peak RSS %.1f MB (private %.1f)\n",
              MedianOf(ours, CorePercent), MedianOf(ours, ClientCpu), MedianOf(ours, ServerCpu),
              MedianOf(ours, TicksPerSecond), MedianOf(ours, MicrosecondsPerTick), MedianOf(ours, Peak),
              MedianOf(ours, Private));
  PrintClientMedians("floor", figures.floor);
  PrintClientMedians("xsnow", figures.xsnow);
  std::printf("  greeting/floor: CPU client+X %.2f; greeting/xsnow: CPU client+X %.3f, peak RSS %.2f\n",
              MedianOf(ours, CorePercent) / MedianOf(figures.floor, CorePercent),
              MedianOf(ours, CorePercent) / MedianOf(figures.xsnow, CorePercent),
              MedianOf(ours, Peak) / MedianOf(figures.xsnow, Peak));
  std::printf("  greeting exec to mapped, %zu starts:", figures.milliseconds_to_map.size());
  for (const double milliseconds : figures.milliseconds_to_map) std::printf(" %.0f", milliseconds);
  std::printf(" ms, median %.0f ms\n", Median(figures.milliseconds_to_map));
  std::fflush(stdout);
}

// Each list of runs and of start times must hold at least one entry. A goal judged at two sizes is
// met only if both meet it; the figures of both are printed either way.
void PrintGoals(const SizeFigures& full_hd, const SizeFigures& four_k, const std::vector<RunFigures>& on_weston) {
  std::printf("\n== goals, on medians ==\n");
  const SizeFigures* const both[] = {&full_hd, &four_k};

  bool met = true, moonshot = true;
  std::printf("CPU client+X, greeting / floor:");
  for (const SizeFigures* figures : both) {
    const double ours = MedianOf(figures->greeting, CorePercent), floor = MedianOf(figures->floor, CorePercent);
    // Compares with a multiple of the floor instead of the printed quotient, so rounding in the
    // output cannot sway the verdict. With a floor of 2.0 % and 2.8 % for the greeting, the ratio
    // of 1.40 meets the goal of 1.5 and misses the moonshot of 1.2.
    met = met && ours <= kMostCpuVersusFloor * floor;
    moonshot = moonshot && ours <= kMoonshotCpuVersusFloor * floor;
    std::printf(" ");
    PrintSize(figures->size);
    std::printf(" %.2fx (%.2f %% vs %.2f %% of a core);", ours / floor, ours, floor);
  }
  std::printf(" (goal <= %.1fx): %s; moonshot <= %.1fx: %s\n", kMostCpuVersusFloor, Verdict(met),
              kMoonshotCpuVersusFloor, Verdict(moonshot));

  // The flag is reused for each goal, so it must be set back to true or an earlier miss would
  // carry over.
  met = true;
  // The length of the first Full HD run stands for all the runs in this heading.
  std::printf("delivered ticks over %.0f s:", full_hd.greeting.front().cpu.seconds);
  for (const SizeFigures* figures : both) {
    const double rate = MedianOf(figures->greeting, TicksPerSecond);
    met = met && rate >= kLeastTicksPerSecond;
    std::printf(" ");
    PrintSize(figures->size);
    std::printf(" %.2f/s;", rate);
  }
  std::printf(" (goal >= %.1f/s): %s\n", kLeastTicksPerSecond, Verdict(met));

  met = true;
  std::printf("peak RSS:");
  for (const SizeFigures* figures : both) {
    // Only this figure is judged. The parts printed beside it are what was resident when memory
    // was read, not at the peak, so they need not add up to it.
    const double megabytes = MedianOf(figures->greeting, Peak);
    met = met && megabytes <= kMostPeakMegabytes;
    std::printf(" ");
    PrintSize(figures->size);
    std::printf(" %.1f MB (private %.1f, files %.1f, shared with X %.1f);", megabytes,
                MedianOf(figures->greeting, Private), MedianOf(figures->greeting, Files),
                MedianOf(figures->greeting, SharedMemory));
  }
  std::printf(" (goal <= %.0f MB): %s\n", kMostPeakMegabytes, Verdict(met));

  met = true;
  std::printf("exec to mapped, median of %zu starts:", full_hd.milliseconds_to_map.size());
  for (const SizeFigures* figures : both) {
    const double milliseconds = Median(figures->milliseconds_to_map);
    met = met && milliseconds <= kMostMillisecondsToMap;
    std::printf(" ");
    PrintSize(figures->size);
    std::printf(" %.0f ms;", milliseconds);
  }
  std::printf(" (goal <= %.0f ms): %s\n", kMostMillisecondsToMap, Verdict(met));

  // Both sides must come from the same screen size, since the line prints only that of full_hd.
  // With 3.0 % on X11 and 5.4 % on Wayland the ratio is 1.80, within the goal of 2.
  const double wayland = MedianOf(on_weston, CorePercent), x11 = MedianOf(full_hd.greeting, CorePercent);
  std::printf("CPU greeting + Xwayland + Weston at ");
  PrintSize(full_hd.size);
  std::printf(": %.2f %% of a core, %.2fx the greeting's %.2f %% on Xvfb in this run, peak RSS %.1f MB "
              "(goal <= %.0fx): %s\n",
              wayland, wayland / x11, x11, MedianOf(on_weston, Peak), kMostWestonVersusX11,
              Verdict(wayland <= kMostWestonVersusX11 * x11));
}
