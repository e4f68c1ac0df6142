#pragma once

#include "base/clock.h"
#include "base/random_source.h"

// Runs the greeting as a screensaver of its own on X11 (--saver), as an idle daemon starts it: one
// window above everything on each monitor RandR reports, each with a scene of its own in that
// monitor's size, covering monitors that come and dropping those that go. It holds the keyboard and
// the pointer, hides the pointer, and ends with status 0 on the input that ends a screensaver
// (screensaver/ending_input.h). A keyboard or pointer it cannot grab, or a display it cannot draw
// on, is one line on stderr and status 1: never a screensaver that nothing can end.
int RunSaver(Clock& clock, RandomSource& random);
