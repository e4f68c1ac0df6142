// The greeting's main block on Windows: the Win32 room creates the window and runs the loop.
#include "display/win32/greeting_program.h"

int wmain() { return RunGreeting(kTimers); }
