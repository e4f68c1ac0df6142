#pragma once

#include "base/clock.h"
#include "base/random_source.h"

// Runs the greeting as a screensaver of its own on X11 (--saver), as an idle daemon starts it: one
// window above everything on each monitor RandR reports, each with a scene of its own in that
// monitor's size, covering monitors that come and dropping those that go. It grabs nothing: it hears
// input through XInput 2, holds the keyboard's focus, hides the pointer over its windows, and ends
// with status 0 on the input that ends a screensaver (screensaver/ending_input.h) or when a locker
// grabs the keyboard. A second one on the display, a server without XInput 2.1, or a display it
// cannot draw on, is one line on stderr and status 1.
int RunSaver(Clock& clock, RandomSource& random);
