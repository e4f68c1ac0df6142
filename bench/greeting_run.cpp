#include "greeting_run.h"

#include <stdexcept>

#include "items_on_screen.h"
#include "rim_ticks.h"
#include "x11/poll_until.h"

namespace {

std::optional<CrawlerSighting> SightCrawler(GreetingSession& session) {
  const auto at = std::chrono::steady_clock::now();
  const x11_harness::Image shot = session.Screenshot();
  const auto glyph = Crawler(shot);
  if (!glyph) return std::nullopt;
  return CrawlerSighting{at, *glyph};
}

}  // namespace

// The screenshots are taken just before and just after the period, so that what they cost the
// server stays out of its CPU time. The first is one where the crawler has set off: in the top-left
// corner, where it starts, the count could not tell the top edge from the left one.
RunFigures MeasureGreeting(ScreenSize size, std::chrono::seconds period) {
  GreetingSession session(size);
  std::optional<CrawlerSighting> start, first;
  if (!x11_harness::PollUntil(kDrawTimeout, [&] { return (start = SightCrawler(session)).has_value(); }))
    throw std::runtime_error("the crawler was not drawn");
  if (!x11_harness::PollUntil(kDrawTimeout, [&] {
        first = SightCrawler(session);
        return first && first->box.left > start->box.left;
      }))
    throw std::runtime_error("the crawler did not set off");
  const pid_t greeting = session.program().pid();
  const CpuTimes cpu = CpuOver(greeting, session.server_pid(), period);
  const ProcessMemory memory = MemoryOf(greeting);
  const std::optional<CrawlerSighting> last = SightCrawler(session);
  if (!last) throw std::runtime_error("the crawler was gone at the end");
  return {cpu, memory, TicksPerSecond(*first, *last, size.width, size.height)};
}

double MillisecondsToMap(ScreenSize size) {
  const GreetingSession session(size);
  const std::chrono::duration<double, std::milli> exec_to_map = session.shown_at() - session.started_at();
  return exec_to_map.count();
}
