#pragma once

#include <signal.h>

#include <ostream>

#include "x11/child_process.h"

// How the parent that starts a screensaver may leave it SIGTERM, which ends it: as it should be, or
// blocked, or blocked and ignored, as a daemon that blocks it for itself leaves it to what it
// starts across exec.
struct ParentSignals {
  const char* name;
  x11_harness::SignalsAtStart at_start;
};

inline void PrintTo(const ParentSignals& parent, std::ostream* out) { *out << parent.name; }

inline const ParentSignals kParentSignals[] = {
    {"AsUsual", {}},
    {"Blocked", {{SIGTERM}, {}}},
    {"BlockedAndIgnored", {{SIGTERM}, {SIGTERM}}},
};
