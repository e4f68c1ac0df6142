#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop_under_test.h"
#include "greeting_session.h"

// The desktops the benchmark compares, one row of its table each, in the order they run.
struct DesktopRow {
  std::string name;
  // Starts the desktop at `size`; throws std::runtime_error when it does not come up.
  std::unique_ptr<DesktopUnderTest> (*start)(ScreenSize size);
};

std::vector<DesktopRow> DesktopRows();
