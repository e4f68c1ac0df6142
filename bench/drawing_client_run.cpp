#include "xsnow_run.h"

#include <stdexcept>

#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

namespace {

using x11_harness::Image;

constexpr const char* kXsnow = "/usr/games/xsnow";
constexpr auto kStartTimeout = std::chrono::seconds(20);

bool SamePixels(const Image& a, const Image& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const x11_harness::Rgb p = a.At(x, y), q = b.At(x, y);
      if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
    }
  return true;
}

}  // namespace

// xsnow draws on the root window, so its start is when the screen first changes.
RunFigures MeasureXsnow(ScreenSize size, std::chrono::seconds period) {
  const x11_harness::XvfbServer server(size.width, size.height);
  x11_harness::XConnection connection(server.display_name());
  const Image before = x11_harness::TakeScreenshot(connection);
  // xsnow reads and rewrites ~/.xsnowrc; an empty home of its own gives it its built-in defaults
  // and leaves the user's settings alone.
  const TempDir home;
  x11_harness::ChildProcess xsnow(
      {kXsnow}, x11_harness::Environment().Set("DISPLAY", server.display_name()).Set("HOME", home.path()).Entries());
  const bool drawing = x11_harness::PollUntil(kStartTimeout, [&] {
    return xsnow.WaitForExit(std::chrono::milliseconds(0)) || !SamePixels(before, x11_harness::TakeScreenshot(connection));
  });
  if (!drawing || xsnow.WaitForExit(std::chrono::milliseconds(0)))
    throw std::runtime_error("xsnow did not start drawing: " + xsnow.StandardError());
  const CpuTimes cpu = CpuOver(xsnow.pid(), server.pid(), period);
  return {cpu, MemoryOf(xsnow.pid()), std::nullopt};
}
