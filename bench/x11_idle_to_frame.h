#pragma once

#include <vector>

// The monitors the screensaver covers there.
inline constexpr int kX11Monitors = 2;

// The --idle watcher on Xvfb with two monitors side by side: from the X server's idle alarm to the
// screensaver's windows mapped on both, in milliseconds, one per round. Throws std::runtime_error
// when the watcher or its screensaver fails.
std::vector<double> IdleToFrameOnX11();
