#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wayland_desktop.h"

// The desktops with layers the Wayland tests run on, sway and KWin, as a test parameter: each
// started anew for a test, with one output of the given size.
struct LayerDesktop {
  const char* name;
  std::function<std::unique_ptr<WaylandDesktop>()> start;
};

inline void PrintTo(const LayerDesktop& desktop, std::ostream* out) { *out << desktop.name; }

std::vector<LayerDesktop> LayerDesktops(int width, int height);

// The test's name for each: "Sway", "Kwin".
inline std::string LayerDesktopName(const testing::TestParamInfo<LayerDesktop>& info) { return info.param.name; }
