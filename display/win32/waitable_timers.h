#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "scene/due_ticks.h"
#include "scene/timers.h"

// The scene's timers as Windows waitable timers, one each, every one counting from its creation.
// The message loop waits for them and for messages in one call.
//
// A plain Windows timer, SetTimer's or a waitable one, is rounded up to the system's clock tick,
// 15.6 ms unless some program asks for finer: a 10 ms timer would fire 64 times a second. A
// high-resolution waitable timer (Windows 10 1803 on) keeps its period to within a millisecond;
// where Windows refuses one, the system's tick is set to 1 ms for as long as the timers live.
// A periodic timer that is still signalled when its next period ends signals once for both, so
// the loop asks how many ticks each wake stands for.
class WaitableTimers {
 public:
  using Handler = void (Scene::*)();

  // Throws std::runtime_error("Not enough timers available") when Windows cannot create or start a
  // timer, or when there are more timers than one wait can watch besides the message queue.
  explicit WaitableTimers(std::span<const TimerLayout> layouts);

  // For the wait: the timers in the order of their layouts.
  const std::vector<HANDLE>& handles() const { return handles_; }
  // What the timer at `index` of handles() runs when it fires.
  Handler HandlerOf(std::size_t index) const { return handlers_[index]; }
  // How many of its ticks the timer at `index` has missed, this one included.
  int TicksDue(std::size_t index);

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

  UniqueHandle CreateTimer();

  FinerSystemTick finer_tick_;
  std::vector<UniqueHandle> timers_;
  std::vector<HANDLE> handles_;
  std::vector<Handler> handlers_;
  std::vector<DueTicks> due_;
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER start_{};
};
