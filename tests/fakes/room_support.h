#pragma once

// What the tests of every display room share: a clock the test controls, the status of a message
// loop that nothing ended, and the clicks a room must tell apart.
#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

#include "base/clock.h"

// Counts its reads; from read number `fail_from_read` on (if not 0), each read fails.
class TestClock final : public Clock {
 public:
  std::string_view TimeText() override {
    ++reads;
    if (fail_from_read > 0 && reads >= fail_from_read) throw std::runtime_error("the clock broke");
    return text;
  }
  std::uint32_t Counter() override { return 20261231; }
  // The real monotonic time, so that a room's timers run, plus whatever the test has skipped.
  std::int64_t Microseconds() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count() + skipped_us;
  }

  std::string text = "13:05:07";
  int reads = 0;
  int fail_from_read = 0;
  std::int64_t skipped_us = 0;
};

// What a test's run of the message loop returns when the deadline, not the program, ended it.
inline constexpr int kStillRunning = -1;

enum class ClickTarget { kBackground, kClock, kGreeting, kCrawler, kSnowWord };
enum class ClickButton { kLeft, kRight, kMiddle };

// A press on one place and a release on another, and the status the loop ends with.
struct ClickCase {
  const char* name;
  ClickTarget press_on;
  ClickTarget release_on;
  ClickButton button;
  int status;
};

inline void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// Only a left press and release that begins on the bare background ends the program.
inline constexpr std::array<ClickCase, 9> kClickCases{{
    {"LeftOnBackground", ClickTarget::kBackground, ClickTarget::kBackground, ClickButton::kLeft, 0},
    {"LeftOnClock", ClickTarget::kClock, ClickTarget::kClock, ClickButton::kLeft, kStillRunning},
    {"LeftOnGreeting", ClickTarget::kGreeting, ClickTarget::kGreeting, ClickButton::kLeft, kStillRunning},
    {"LeftOnCrawler", ClickTarget::kCrawler, ClickTarget::kCrawler, ClickButton::kLeft, kStillRunning},
    {"LeftOnSnowWord", ClickTarget::kSnowWord, ClickTarget::kSnowWord, ClickButton::kLeft, kStillRunning},
    {"RightOnBackground", ClickTarget::kBackground, ClickTarget::kBackground, ClickButton::kRight, kStillRunning},
    {"MiddleOnBackground", ClickTarget::kBackground, ClickTarget::kBackground, ClickButton::kMiddle, kStillRunning},
    {"PressOnItemReleaseOnBackground", ClickTarget::kClock, ClickTarget::kBackground, ClickButton::kLeft,
     kStillRunning},
    {"PressOnBackgroundReleaseOverItem", ClickTarget::kBackground, ClickTarget::kGreeting, ClickButton::kLeft, 0},
}};
