/*
 * Creates a one-shot waitable timer, trying for a high-resolution one and falling back to a plain
 * one, and arms it afresh on each SignalIn.
 */
#include "display/win32/waitable_timer.h"

#include <mmsystem.h>

#include <algorithm>
#include <stdexcept>

#include "scene/timers.h"

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, newer than the cross compiler's headers.
constexpr DWORD kHighResolution = 0x2;
constexpr DWORD kAccess = TIMER_MODIFY_STATE | SYNCHRONIZE;
constexpr UINT kFinestTickMs = 1;
// Waitable timers count in units of 100 ns; a negative due time counts from now.
constexpr LONGLONG kUnitsPerMicrosecond = 10;

}  // namespace

// Create() may call finer_tick_.Ask(), so finer_tick_ must stay declared before timer_.
WaitableTimer::WaitableTimer() : timer_(Create()) {
  if (!timer_) throw std::runtime_error(kNotEnoughTimers);
}

bool WaitableTimer::SignalIn(std::int64_t delay_us) {
  LARGE_INTEGER due;
  // The extra unit keeps the due time negative, so relative, when the delay is zero or past: 0
  // gives -1, 250 gives -2501.
  due.QuadPart = -kUnitsPerMicrosecond * std::max<std::int64_t>(delay_us, 0) - 1;
  return SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE) != 0;
}

WaitableTimer::UniqueHandle WaitableTimer::Create() {
  if (HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, kAccess)) return UniqueHandle(timer);
  UniqueHandle timer(CreateWaitableTimerExW(nullptr, nullptr, 0, kAccess));
  if (timer) finer_tick_.Ask();
  return timer;
}

void WaitableTimer::FinerSystemTick::Ask() {
  // Succeeds at most once, so the destructor's single timeEndPeriod balances it.
  if (!granted_) granted_ = timeBeginPeriod(kFinestTickMs) == TIMERR_NOERROR;
}

WaitableTimer::FinerSystemTick::~FinerSystemTick() {
  if (granted_) timeEndPeriod(kFinestTickMs);
}
