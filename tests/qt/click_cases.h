#pragma once

// What a click does, the same in every Qt room: only a left press and release that starts on the
// bare background ends the greeting. Items keep their clicks, and a press keeps to where it began.
#include <Qt>
#include <ostream>

#include "run_loop.h"

enum class Target { kBackground, kClock, kGreeting, kCrawler, kSnowWord };

struct ClickCase {
  const char* name;
  Target press_on;
  Target release_on;
  Qt::MouseButton button;
  int status;  // the loop's exit status, or kStillRunning
};

inline void PrintTo(const ClickCase& click, std::ostream* out) { *out << click.name; }

inline const ClickCase kClickCases[] = {
    {"LeftOnBackground", Target::kBackground, Target::kBackground, Qt::LeftButton, 0},
    {"LeftOnClock", Target::kClock, Target::kClock, Qt::LeftButton, kStillRunning},
    {"LeftOnGreeting", Target::kGreeting, Target::kGreeting, Qt::LeftButton, kStillRunning},
    {"LeftOnCrawler", Target::kCrawler, Target::kCrawler, Qt::LeftButton, kStillRunning},
    {"LeftOnSnowWord", Target::kSnowWord, Target::kSnowWord, Qt::LeftButton, kStillRunning},
    {"RightOnBackground", Target::kBackground, Target::kBackground, Qt::RightButton, kStillRunning},
    {"MiddleOnBackground", Target::kBackground, Target::kBackground, Qt::MiddleButton, kStillRunning},
    {"PressOnItemReleaseOnBackground", Target::kClock, Target::kBackground, Qt::LeftButton, kStillRunning},
    {"PressOnBackgroundReleaseOverItem", Target::kBackground, Target::kGreeting, Qt::LeftButton, 0},
};
