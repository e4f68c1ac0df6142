#include "x11/screen_mode.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "x11/child_process.h"
#include "x11/environment.h"

namespace x11_harness {

namespace {

constexpr auto kXrandrTimeout = std::chrono::seconds(10);

// Runs xrandr with `arguments`: nullopt if it succeeded, otherwise what it said.
std::optional<std::string> XrandrFailure(const std::string& display_name, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"xrandr"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess xrandr(argv, Environment().Set("DISPLAY", display_name).Entries());
  const auto status = xrandr.WaitForExit(kXrandrTimeout);
  if (status && status->exited && status->code == 0) return std::nullopt;
  return (status ? Describe(*status) : "still running") + ": " + xrandr.StandardError();
}

}  // namespace

void SetScreenSize(const std::string& display_name, int width, int height) {
  const std::string w = std::to_string(width), h = std::to_string(height), mode = w + "x" + h;
  // A virtual screen needs no real timings. The mode may be left from an earlier switch, and then
  // xrandr refuses to define it again, which does no harm.
  XrandrFailure(display_name, {"--newmode", mode, "0", w, "0", "0", "0", h, "0", "0", "0"});
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--addmode", "screen", mode},
        std::vector<std::string>{"--output", "screen", "--mode", mode, "--fb", mode}}) {
    if (const auto failure = XrandrFailure(display_name, arguments))
      throw std::runtime_error("xrandr cannot switch the screen to " + mode + ", " + *failure);
  }
}

// Without an output on, xrandr would shrink the screen to nothing, which the server refuses.
void SwitchScreenOff(const std::string& display_name, int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (const auto failure = XrandrFailure(display_name, {"--output", "screen", "--off", "--fb", size}))
    throw std::runtime_error("xrandr cannot switch the screen off, " + *failure);
}

// The size in millimetres is the monitor's too: at 96 dots per inch, as Xvfb's own.
void SetMonitor(const std::string& display_name, const std::string& name, const Rect& area,
                const std::string& output) {
  const auto millimetres = [](int pixels) { return std::to_string(pixels * 254 / 960); };
  const std::string geometry = std::to_string(area.width) + "/" + millimetres(area.width) + "x" +
                               std::to_string(area.height) + "/" + millimetres(area.height) + "+" +
                               std::to_string(area.left) + "+" + std::to_string(area.top);
  if (const auto failure = XrandrFailure(display_name, {"--setmonitor", name, geometry, output}))
    throw std::runtime_error("xrandr cannot set the monitor " + name + ", " + *failure);
}

void DeleteMonitor(const std::string& display_name, const std::string& name) {
  if (const auto failure = XrandrFailure(display_name, {"--delmonitor", name}))
    throw std::runtime_error("xrandr cannot delete the monitor " + name + ", " + *failure);
}

}  // namespace x11_harness
