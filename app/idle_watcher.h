#pragma once

#include <chrono>

// Runs the greeting as an idle daemon of its own (--idle): it shows nothing while the user works,
// and after `without_input` of no input it shows the screensaver, as --saver shows it, in a process
// of its own, by the rule of screensaver/idle_watch.h. It hears the desktop's idle signal and its
// child's end through one wait, and has no timer of its own while it waits. It runs in a program of
// its own, without Qt, so it stays small. `name` is its argv[0], the greeting's. Returns the exit
// status: 0 on SIGTERM, 1 where the desktop offers no idle signal it knows, another watcher runs, or
// the signal went away.
int RunIdleWatcher(std::chrono::seconds without_input, const char* name);
