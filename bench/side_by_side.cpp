// The greeting side by side with the floor (raw xcb making the same seven moves a tick, no toolkit,
// no text) and with xsnow, Debian's desktop snow: CPU of each client and of its X server, memory,
// the greeting's delivered ticks and its start-up time, at two screen sizes; then the greeting on a
// headless Weston through Xwayland. Prints figures, ratios and how they compare with the goals;
// noisy machines make them vary, so nothing here fails on a goal.
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>

#include "drawing_client_run.h"
#include "greeting_run.h"
#include "report.h"
#include "weston_run.h"

namespace {

constexpr std::array<ScreenSize, 2> kSizes{{{1920, 1080}, {3840, 2160}}};
constexpr int kRounds = 3;
constexpr int kStarts = 5;
constexpr auto kPeriod = std::chrono::seconds(20);

// The clients take turns, so a slow spell of the machine falls on all of them.
SizeFigures Measure(ScreenSize size) {
  PrintSizeHeading(size);
  SizeFigures figures{size, {}, {}, {}, {}};
  for (int round = 1; round <= kRounds; ++round) {
    PrintRun(round, "greeting", figures.greeting.emplace_back(MeasureGreeting(size, kPeriod)));
    PrintRun(round, "floor", figures.floor.emplace_back(MeasureFloor(size, kPeriod)));
    PrintRun(round, "xsnow", figures.xsnow.emplace_back(MeasureXsnow(size, kPeriod)));
    PrintRoundRatios(round, figures);
  }
  for (int start = 0; start < kStarts; ++start) figures.milliseconds_to_map.push_back(MillisecondsToMap(size));
  PrintMedians(figures);
  return figures;
}

std::vector<RunFigures> MeasureOnWeston(ScreenSize size) {
  PrintWestonHeading(size);
  std::vector<RunFigures> runs;
  for (int round = 1; round <= kRounds; ++round) PrintRun(round, "greeting", runs.emplace_back(MeasureGreetingOnWeston(size, kPeriod)));
  return runs;
}

}  // namespace

int main() {
  try {
    const SizeFigures full_hd = Measure(kSizes[0]);
    const SizeFigures four_k = Measure(kSizes[1]);
    const std::vector<RunFigures> on_weston = MeasureOnWeston(kSizes[0]);
    PrintGoals(full_hd, four_k, on_weston);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "side_by_side: %s\n", error.what());
    return 1;
  }
  return 0;
}
