#include "greeting_run.h"

#include <stdexcept>

#include "items_on_screen.h"
#include "rim_ticks.h"
#include "x11/poll_until.h"

namespace {

struct Sighting {
  std::chrono::steady_clock::time_point at;  // when the screenshot was asked for
  x11_harness::Rect glyph;
};

std::optional<Sighting> SightCrawler(GreetingSession& session) {
  const auto at = std::chrono::steady_clock::now();
  const x11_harness::Image shot = session.Screenshot();
  const auto glyph = Crawler(shot);
  if (!glyph) return std::nullopt;
  return Sighting{at, *glyph};
}

double TicksPerSecond(const Sighting& first, const Sighting& last, ScreenSize size) {
  if (last.glyph.width != first.glyph.width || last.glyph.height != first.glyph.height)
    throw std::runtime_error("the crawler's glyph changed size between the screenshots");
  const int ticks =
      TicksBetween({first.glyph.left, first.glyph.top}, {last.glyph.left, last.glyph.top}, size.width, size.height);
  const std::chrono::duration<double> apart = last.at - first.at;
  return ticks / apart.count();
}

}  // namespace

// The screenshots are taken just before and just after the period, so that what they cost the
// server stays out of its CPU time. The first is one where the crawler has set off: in the top-left
// corner, where it starts, the count could not tell the top edge from the left one.
RunFigures MeasureGreeting(ScreenSize size, std::chrono::seconds period) {
  GreetingSession session(size);
  std::optional<Sighting> start, first;
  if (!x11_harness::PollUntil(kDrawTimeout, [&] { return (start = SightCrawler(session)).has_value(); }))
    throw std::runtime_error("the crawler was not drawn");
  if (!x11_harness::PollUntil(kDrawTimeout, [&] {
        first = SightCrawler(session);
        return first && first->glyph.left > start->glyph.left;
      }))
    throw std::runtime_error("the crawler did not set off");
  const pid_t greeting = session.program().pid();
  const CpuTimes cpu = CpuOver(greeting, session.server_pid(), period);
  const ProcessMemory memory = MemoryOf(greeting);
  const std::optional<Sighting> last = SightCrawler(session);
  if (!last) throw std::runtime_error("the crawler was gone at the end");
  return {cpu, memory, TicksPerSecond(*first, *last, size)};
}

double MillisecondsToMap(ScreenSize size) {
  const GreetingSession session(size);
  const std::chrono::duration<double, std::milli> exec_to_map = session.shown_at() - session.started_at();
  return exec_to_map.count();
}
