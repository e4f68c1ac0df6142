#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>

// The one Windows waitable timer the room wakes by: set, each time, for the next tick the scene's
// schedule (scene/schedule.h) has due. The message loop waits for it and for messages in one call.
//
// A plain Windows timer, SetTimer's or a waitable one, is rounded up to the system's clock tick,
// 15.6 ms unless some program asks for finer: a wake for a 10 ms tick would come 6 ms late. A
// high-resolution waitable timer (Windows 10 1803 on) keeps its time to within a millisecond; where
// Windows refuses one, the system's tick is set to 1 ms for as long as the timer lives.
class WaitableTimer {
 public:
  // Throws std::runtime_error("Not enough timers available") when Windows cannot create it.
  WaitableTimer();

  HANDLE handle() const { return timer_.get(); }
  // Signals `delay_us` microseconds from now, at once where that is not ahead; false where Windows
  // refuses.
  bool SignalIn(std::int64_t delay_us);

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };
  using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

  // The system's clock tick at 1 ms from the first Ask until the object goes.
  class FinerSystemTick {
   public:
    FinerSystemTick() = default;
    ~FinerSystemTick();
    FinerSystemTick(const FinerSystemTick&) = delete;
    FinerSystemTick& operator=(const FinerSystemTick&) = delete;
    void Ask();

   private:
    bool granted_ = false;
  };

  UniqueHandle Create();

  FinerSystemTick finer_tick_;
  UniqueHandle timer_;
};
