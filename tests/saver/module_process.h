#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "x11/x_connection.h"

// A screensaver module that a daemon started, seen from outside: the daemon is its parent, so the
// test finds it among all processes.

// The live process running `program`, if there is one.
std::optional<pid_t> RunningProcessOf(const std::filesystem::path& program);

// The host's window that the daemon gave process `pid` in XSCREENSAVER_WINDOW; nullopt if it has none.
std::optional<x11_harness::XWindow> SaverWindowOf(pid_t pid);

// Whether process `pid` has ended: it is gone, or a zombie that nobody has collected yet, as happens
// to an orphan where the first process does not reap.
bool ProcessEnded(pid_t pid);
