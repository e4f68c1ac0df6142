#pragma once

#include <vector>

#include "run_figures.h"

// Prints the figures as they come in, then the medians and ratios, then one line per goal. Every
// number printed is one measured in this run, or arithmetic on such numbers.

void PrintSizeHeading(const ScreenSize& size);
void PrintWestonHeading(const ScreenSize& size);
void PrintRun(int round, const char* client, const RunFigures& run);
// The greeting's CPU and peak memory over the floor's and xsnow's in the latest round.
void PrintRoundRatios(int round, const SizeFigures& figures);
void PrintMedians(const SizeFigures& figures);
void PrintGoals(const SizeFigures& full_hd, const SizeFigures& four_k, const std::vector<RunFigures>& on_weston);
