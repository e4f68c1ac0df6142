// The greeting against xsnow, Debian's desktop snow: CPU of each client and of its X server, memory,
// the greeting's delivered ticks and its start-up time, at two screen sizes. Prints figures and
// how they compare with the goals; noisy machines make them vary, so nothing here fails on a goal.
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>

#include "greeting_run.h"
#include "report.h"
#include "xsnow_run.h"

namespace {

constexpr std::array<ScreenSize, 2> kSizes{{{1920, 1080}, {3840, 2160}}};
constexpr int kRounds = 3;
constexpr int kStarts = 5;
constexpr auto kPeriod = std::chrono::seconds(20);

// The two clients take turns, so a slow spell of the machine falls on both.
SizeFigures Measure(ScreenSize size) {
  PrintSizeHeading(size);
  SizeFigures figures{size, {}, {}, {}};
  for (int round = 1; round <= kRounds; ++round) {
    PrintRun(round, "greeting", figures.greeting.emplace_back(MeasureGreeting(size, kPeriod)));
    PrintRun(round, "xsnow", figures.xsnow.emplace_back(MeasureXsnow(size, kPeriod)));
    PrintRoundRatio(round, figures.greeting.back(), figures.xsnow.back());
  }
  for (int start = 0; start < kStarts; ++start) figures.milliseconds_to_map.push_back(MillisecondsToMap(size));
  PrintMedians(figures);
  return figures;
}

}  // namespace

int main() {
  try {
    const SizeFigures full_hd = Measure(kSizes[0]);
    const SizeFigures four_k = Measure(kSizes[1]);
    PrintGoals(full_hd, four_k);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "versus_xsnow: %s\n", error.what());
    return 1;
  }
  return 0;
}
