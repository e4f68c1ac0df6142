/*
 * Keeps an absolute due time for each timer and hands out overdue ticks one call at a time,
 * earliest first. Hold turns those times into time remaining, so TakeDue and NextDue give nothing
 * until Resume adds the clock back.
 */
#include "scene/schedule.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::int64_t kMicrosecondsPerMs = 1'000;

template <typename Timers>
auto Earliest(Timers& timers) {
  // min_element returns the first of equals, which keeps ties in layout order.
  return std::min_element(timers.begin(), timers.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
}

}  // namespace

Schedule::Schedule(std::span<const TimerLayout> layouts, std::int64_t start) {
  for (const TimerLayout& layout : layouts) {
    if (layout.interval_ms < 1) throw std::runtime_error(kNotEnoughTimers);
    const std::int64_t interval = std::int64_t{layout.interval_ms} * kMicrosecondsPerMs;
    timers_.push_back({interval, layout.on_timer, start + interval});
  }
}

std::optional<Schedule::Handler> Schedule::TakeDue(std::int64_t now) {
  if (held_ || timers_.empty()) return std::nullopt;
  // Ticks too far overdue are passed over whole, so each timer keeps falling due on its own beat.
  for (Timer& timer : timers_) {
    const std::int64_t lost = now - kMostLate - timer.due;
    // Rounds up to whole intervals: at 10,000 µs, a loss of 35,000 moves due on by 40,000.
    if (lost > 0) timer.due += (lost + timer.interval - 1) / timer.interval * timer.interval;
  }
  const auto earliest = Earliest(timers_);
  if (earliest->due > now) return std::nullopt;
  earliest->due += earliest->interval;
  return earliest->handler;
}

std::optional<std::int64_t> Schedule::NextDue() const {
  if (held_ || timers_.empty()) return std::nullopt;
  return Earliest(timers_)->due;
}

void Schedule::Hold(std::int64_t now) {
  if (std::exchange(held_, true)) return;
  // An overdue timer goes negative here and is still overdue after Resume.
  for (Timer& timer : timers_) timer.due -= now;
}

void Schedule::Resume(std::int64_t now) {
  if (!std::exchange(held_, false)) return;
  for (Timer& timer : timers_) timer.due += now;
}
