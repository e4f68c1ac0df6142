#include "greeting_run.h"

#include <memory>
#include <stdexcept>

#include "crawler_sighting.h"
#include "rim_ticks.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/map_watcher.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

namespace {

using x11_harness::XConnection;
using x11_harness::XvfbServer;

constexpr auto kMapTimeout = std::chrono::seconds(20);
constexpr auto kDrawTimeout = std::chrono::seconds(10);

struct StartedGreeting {
  std::unique_ptr<x11_harness::ChildProcess> process;
  std::chrono::duration<double, std::milli> exec_to_map;  // from just before the fork to the map
};

StartedGreeting StartGreeting(const XvfbServer& server, XConnection& connection) {
  x11_harness::MapWatcher watcher(connection);  // before the fork, so the map cannot go unseen
  const auto exec = std::chrono::steady_clock::now();
  auto process = std::make_unique<x11_harness::ChildProcess>(
      std::vector<std::string>{GREETING_BINARY},
      x11_harness::Environment().Set("DISPLAY", server.display_name()).Set("QT_QPA_PLATFORM", "xcb").Entries());
  if (!watcher.WaitForWindowOf(process->pid(), kMapTimeout))
    throw std::runtime_error("the greeting's window did not appear: " + process->StandardError());
  return {std::move(process), std::chrono::steady_clock::now() - exec};
}

struct Sighting {
  std::chrono::steady_clock::time_point at;  // when the screenshot was asked for
  x11_harness::Rect glyph;
};

std::optional<Sighting> SightCrawler(XConnection& connection) {
  const auto at = std::chrono::steady_clock::now();
  const auto glyph = FindCrawler(x11_harness::TakeScreenshot(connection));
  if (!glyph) return std::nullopt;
  return Sighting{at, *glyph};
}

double TicksPerSecond(const Sighting& first, const Sighting& last, const XConnection& connection) {
  if (last.glyph.width != first.glyph.width || last.glyph.height != first.glyph.height)
    throw std::runtime_error("the crawler's glyph changed size between the screenshots");
  const int ticks = TicksBetween({first.glyph.left, first.glyph.top}, {last.glyph.left, last.glyph.top},
                                 connection.width(), connection.height());
  const std::chrono::duration<double> apart = last.at - first.at;
  return ticks / apart.count();
}

}  // namespace

// The screenshots are taken just before and just after the period, so that what they cost the
// server stays out of its CPU time.
RunFigures MeasureGreeting(ScreenSize size, std::chrono::seconds period) {
  const XvfbServer server(size.width, size.height);
  XConnection connection(server.display_name());
  const StartedGreeting greeting = StartGreeting(server, connection);
  std::optional<Sighting> first;
  if (!x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(connection)).has_value(); }))
    throw std::runtime_error("the crawler was not drawn");
  const CpuTimes cpu = CpuOver(greeting.process->pid(), server.pid(), period);
  const ProcessMemory memory = MemoryOf(greeting.process->pid());
  const std::optional<Sighting> last = SightCrawler(connection);
  if (!last) throw std::runtime_error("the crawler was gone at the end");
  return {cpu, memory, TicksPerSecond(*first, *last, connection)};
}

double MillisecondsToMap(ScreenSize size) {
  const XvfbServer server(size.width, size.height);
  XConnection connection(server.display_name());
  return StartGreeting(server, connection).exec_to_map.count();
}
