/*
 * Starts one periodic timer per layout and turns elapsed performance-counter time into the ticks
 * each has due. The constructor fills the handle, handler and due-tick lists in step, so one index
 * serves them all. Elapsed time runs from a single start reading, taken before the first timer is
 * made.
 */
#include "display/win32/waitable_timers.h"

#include <mmsystem.h>

#include <cstdint>
#include <stdexcept>

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, newer than the cross compiler's headers.
constexpr DWORD kHighResolution = 0x2;
constexpr DWORD kAccess = TIMER_MODIFY_STATE | SYNCHRONIZE;
// The message queue takes one of a wait's places.
constexpr std::size_t kMostTimers = MAXIMUM_WAIT_OBJECTS - 1;
constexpr UINT kFinestTickMs = 1;
// Waitable timers count in units of 100 ns; a negative due time counts from now.
constexpr LONGLONG kUnitsPerMs = 10'000;
constexpr std::int64_t kMicrosecondsPerMs = 1'000, kMicrosecondsPerSecond = 1'000'000;

std::runtime_error NotEnoughTimers() { return std::runtime_error(kNotEnoughTimers); }

}  // namespace

WaitableTimers::WaitableTimers(std::span<const TimerLayout> layouts) {
  if (layouts.size() > kMostTimers) throw NotEnoughTimers();
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
  for (const TimerLayout& layout : layouts) {
    UniqueHandle timer = CreateTimer();
    LARGE_INTEGER first_due;
    // The first tick comes one full interval from now: 10 ms becomes -100,000 units.
    first_due.QuadPart = -kUnitsPerMs * layout.interval_ms;
    if (!timer || !SetWaitableTimer(timer.get(), &first_due, layout.interval_ms, nullptr, nullptr, FALSE))
      throw NotEnoughTimers();
    handles_.push_back(timer.get());
    timers_.push_back(std::move(timer));
    handlers_.push_back(layout.on_timer);
    due_.emplace_back(std::int64_t{layout.interval_ms} * kMicrosecondsPerMs);
  }
}

int WaitableTimers::TicksDue(std::size_t index) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::int64_t elapsed = now.QuadPart - start_.QuadPart;
  const std::int64_t second = frequency_.QuadPart;
  // Whole seconds and the remainder are converted apart, which keeps the products from overflowing
  // on a long run: at 10,000,000 counts a second, 25,000,000 counts give 2,000,000 + 500,000
  // microseconds.
  return due_[index].At(elapsed / second * kMicrosecondsPerSecond + elapsed % second * kMicrosecondsPerSecond / second);
}

WaitableTimers::UniqueHandle WaitableTimers::CreateTimer() {
  if (HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, kAccess)) return UniqueHandle(timer);
  UniqueHandle timer(CreateWaitableTimerExW(nullptr, nullptr, 0, kAccess));
  if (timer) finer_tick_.Ask();
  return timer;
}

void WaitableTimers::FinerSystemTick::Ask() {
  // Each successful timeBeginPeriod needs one timeEndPeriod, so after a grant further asks do
  // nothing; after a refusal the next fallback timer tries again.
  if (!granted_) granted_ = timeBeginPeriod(kFinestTickMs) == TIMERR_NOERROR;
}

WaitableTimers::FinerSystemTick::~FinerSystemTick() {
  if (granted_) timeEndPeriod(kFinestTickMs);
}
