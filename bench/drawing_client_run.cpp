#include "drawing_client_run.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

namespace {

using x11_harness::Image;

constexpr const char* kXsnow = "/usr/games/xsnow";
constexpr auto kStartTimeout = std::chrono::seconds(20);

// Neither client says when it is up, so its start is when the screen first changes.
RunFigures MeasureFromFirstChange(ScreenSize size, std::chrono::seconds period, const std::string& name,
                                  const std::vector<std::string>& command, x11_harness::Environment environment) {
  const x11_harness::XvfbServer server(size.width, size.height);
  x11_harness::XConnection connection(server.display_name());
  const Image before = x11_harness::TakeScreenshot(connection);
  x11_harness::ChildProcess client(command, environment.Set("DISPLAY", server.display_name()).Entries());
  const bool drawing = x11_harness::PollUntil(kStartTimeout, [&] {
    return client.WaitForExit(std::chrono::milliseconds(0)) ||
           x11_harness::CountChangedPixels(before, x11_harness::TakeScreenshot(connection), before.bounds()) > 0;
  });
  if (!drawing || client.WaitForExit(std::chrono::milliseconds(0)))
    throw std::runtime_error(name + " did not start drawing: " + client.StandardError());
  const CpuTimes cpu = CpuOver(client.pid(), server.pid(), period);
  return {cpu, MemoryOf(client.pid()), std::nullopt};
}

}  // namespace

// xsnow reads and rewrites ~/.xsnowrc; an empty home of its own gives it its built-in defaults and
// leaves the user's settings alone.
RunFigures MeasureXsnow(ScreenSize size, std::chrono::seconds period) {
  const TempDir home;
  return MeasureFromFirstChange(size, period, "xsnow", {kXsnow}, x11_harness::Environment().Set("HOME", home.path()));
}

RunFigures MeasureFloor(ScreenSize size, std::chrono::seconds period) {
  return MeasureFromFirstChange(size, period, "the floor", {FLOOR_BINARY}, x11_harness::Environment());
}
