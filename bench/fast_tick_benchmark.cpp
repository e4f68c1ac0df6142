// One fast tick (clock, snowfall, rim crawler) on the headless scene: what the program's own code
// costs per tick, without Qt or X. The goal is at most 1 µs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_scene.h"
#include "display/qt/system_clock.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kGoalNanoseconds = 1000;

void FastTickOnFakeClock(benchmark::State& state) {
  FakeScene fake(kWidth, kHeight, FakeScene::Record::kNothing);
  fake.scene.StartUp();
  for (auto _ : state) fake.scene.FastTick();
}

// As the program runs it: the real time on every tick, its text formatted again once a second.
void FastTickOnSystemClock(benchmark::State& state) {
  FakeScene fake(kWidth, kHeight, FakeScene::Record::kNothing);
  SystemClock clock;
  RandomSource random(clock);
  Scene scene(fake.window, fake.Pointers(), clock, random);
  scene.StartUp();
  for (auto _ : state) scene.FastTick();
}

BENCHMARK(FastTickOnFakeClock)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FastTickOnSystemClock)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints the usual table and keeps each case's median CPU time for the goal lines.
class MedianReporter final : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_None) {}  // plain text, for logs and reports

  struct Median {
    std::string name;
    double nanoseconds;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians.push_back({run.run_name.function_name,
                           run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit)});
  }

  std::vector<Median> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const MedianReporter::Median& median : reporter.medians)
    std::printf("%s: %.1f ns CPU per tick, median of 5 (goal <= %.0f ns): %s\n", median.name.c_str(),
                median.nanoseconds, kGoalNanoseconds, median.nanoseconds <= kGoalNanoseconds ? "met" : "missed");
  benchmark::Shutdown();
  return 0;
}
