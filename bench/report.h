#pragma once

#include "run_figures.h"

// Prints the figures as they come in, then the medians and ratios, then one line per goal. Every
// number printed is one measured in this run, or arithmetic on such numbers.

void PrintSizeHeading(const ScreenSize& size);
void PrintRun(int round, const char* client, const RunFigures& run);
void PrintRoundRatio(int round, const RunFigures& greeting, const RunFigures& xsnow);
void PrintMedians(const SizeFigures& figures);
void PrintGoals(const SizeFigures& full_hd, const SizeFigures& four_k);
