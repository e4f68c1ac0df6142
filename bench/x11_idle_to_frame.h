#pragma once

#include <vector>

// The --idle watcher on Xvfb with two monitors side by side: from the X server's idle alarm to the
// screensaver's windows mapped on both, in milliseconds, one per round. Throws std::runtime_error
// when the watcher or its screensaver fails.
std::vector<double> IdleToFrameOnX11();
