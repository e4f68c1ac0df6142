#include "report.h"

#include <algorithm>
#include <cstdio>

namespace {

// The goals.
constexpr double kMostCpuVersusXsnow = 0.2;
constexpr double kMostCorePercent = 5;
constexpr double kMostGrowthPerTick = 1.2;
constexpr double kLeastTicksPerSecond = 99.5;
constexpr double kMostPeakMegabytes = 40;
constexpr double kMostMillisecondsToMap = 100;

using Figure = double (*)(const RunFigures&);

double ClientCpu(const RunFigures& run) { return run.cpu.client; }
double ServerCpu(const RunFigures& run) { return run.cpu.server; }
double TotalCpu(const RunFigures& run) { return run.cpu.client + run.cpu.server; }
double CorePercent(const RunFigures& run) { return 100 * TotalCpu(run) / run.cpu.seconds; }
double TicksPerSecond(const RunFigures& run) { return *run.ticks_per_second; }
// CPU of the client and the X server together per fast tick delivered, in µs.
double MicrosecondsPerTick(const RunFigures& run) {
  return 1e6 * TotalCpu(run) / (TicksPerSecond(run) * run.cpu.seconds);
}
double Peak(const RunFigures& run) { return run.memory.peak; }
double Private(const RunFigures& run) { return run.memory.private_dirty; }
double Files(const RunFigures& run) { return run.memory.files; }
double SharedMemory(const RunFigures& run) { return run.memory.shared_memory; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MedianOf(const std::vector<RunFigures>& runs, Figure figure) {
  std::vector<double> values;
  for (const RunFigures& run : runs) values.push_back(figure(run));
  return Median(values);
}

const char* Verdict(bool met) { return met ? "met" : "missed"; }

void PrintSize(const ScreenSize& size) { std::printf("%dx%d", size.width, size.height); }

}  // namespace

void PrintSizeHeading(const ScreenSize& size) {
  std::printf("\n== ");
  PrintSize(size);
  std::printf(": each run on a fresh Xvfb of this size ==\n");
}

void PrintRun(int round, const char* client, const RunFigures& run) {
  std::printf("round %d %-8s CPU client %.2f s + X %.2f s = %.2f s in %.1f s (%.2f %% of a core)", round, client,
              ClientCpu(run), ServerCpu(run), TotalCpu(run), run.cpu.seconds, CorePercent(run));
  if (run.ticks_per_second) std::printf(", %.2f ticks/s", TicksPerSecond(run));
  std::printf("\n%17speak RSS %.1f MB; RSS now %.1f MB: private %.1f, files %.1f, shared memory %.1f\n", "", Peak(run),
              run.memory.resident, Private(run), Files(run), SharedMemory(run));
  std::fflush(stdout);
}

void PrintRoundRatio(int round, const RunFigures& greeting, const RunFigures& xsnow) {
  std::printf("round %d greeting/xsnow: CPU client+X %.3f, peak RSS %.2f\n", round,
              CorePercent(greeting) / CorePercent(xsnow), Peak(greeting) / Peak(xsnow));
  std::fflush(stdout);
}

void PrintMedians(const SizeFigures& figures) {
  const std::vector<RunFigures>& ours = figures.greeting;
  const std::vector<RunFigures>& theirs = figures.xsnow;
  std::printf("medians of %zu runs:\n", ours.size());
  std::printf("  greeting CPU %.2f %% of a core (client %.2f s, X %.2f s), %.2f ticks/s, %.0f us CPU per tick, "
              "peak RSS %.1f MB (private %.1f)\n",
              MedianOf(ours, CorePercent), MedianOf(ours, ClientCpu), MedianOf(ours, ServerCpu),
              MedianOf(ours, TicksPerSecond), MedianOf(ours, MicrosecondsPerTick), MedianOf(ours, Peak),
              MedianOf(ours, Private));
  std::printf("  xsnow    CPU %.2f %% of a core (client %.2f s, X %.2f s), peak RSS %.1f MB (private %.1f)\n",
              MedianOf(theirs, CorePercent), MedianOf(theirs, ClientCpu), MedianOf(theirs, ServerCpu),
              MedianOf(theirs, Peak), MedianOf(theirs, Private));
  std::printf("  greeting/xsnow: CPU client+X %.3f, peak RSS %.2f\n",
              MedianOf(ours, CorePercent) / MedianOf(theirs, CorePercent), MedianOf(ours, Peak) / MedianOf(theirs, Peak));
  std::printf("  greeting exec to mapped, %zu starts:", figures.milliseconds_to_map.size());
  for (const double milliseconds : figures.milliseconds_to_map) std::printf(" %.0f", milliseconds);
  std::printf(" ms, median %.0f ms\n", Median(figures.milliseconds_to_map));
  std::fflush(stdout);
}

void PrintGoals(const SizeFigures& full_hd, const SizeFigures& four_k) {
  std::printf("\n== goals, on medians ==\n");

  const double ours = MedianOf(full_hd.greeting, CorePercent), theirs = MedianOf(full_hd.xsnow, CorePercent);
  std::printf("CPU client+X at ");
  PrintSize(full_hd.size);
  std::printf(": %.2f %% of a core, %.3f x xsnow's %.2f %% (goal <= %.1f x xsnow and <= %.0f %%): %s\n", ours,
              ours / theirs, theirs, kMostCpuVersusXsnow, kMostCorePercent,
              Verdict(ours <= kMostCpuVersusXsnow * theirs && ours <= kMostCorePercent));

  const double small = MedianOf(full_hd.greeting, MicrosecondsPerTick);
  const double large = MedianOf(four_k.greeting, MicrosecondsPerTick);
  std::printf("CPU client+X per tick, ");
  PrintSize(four_k.size);
  std::printf(" vs ");
  PrintSize(full_hd.size);
  std::printf(": %.0f us vs %.0f us, %.2fx (goal <= %.1fx): %s\n", large, small, large / small, kMostGrowthPerTick,
              Verdict(large / small <= kMostGrowthPerTick));

  const SizeFigures* const both[] = {&full_hd, &four_k};
  bool met = true;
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
}
