#pragma once

#include <span>

#include "display/win32/greeting_window.h"
#include "scene/timers.h"

// The greeting's main block on Windows: creates the window with `timers`, shown as `presentation`
// says, runs the loop until the program ends and returns the exit status. When the window cannot be
// created, or the loop cannot run, it says why in a box and returns 1.
int RunGreeting(std::span<const TimerLayout> timers, Presentation presentation = {});

// Runs what the command line asks for (`arguments` without the program's name): the greeting, the
// screen saver, its preview or its settings box. An option it does not know, or a window handle
// that names no window, is told in a box, and the program returns 2.
int RunAsAsked(std::span<wchar_t* const> arguments);
