// The greeting's main block on Windows: the Win32 room reads the command line, creates the window
// and runs the loop.
#include "display/win32/greeting_program.h"

int wmain(int argc, wchar_t** argv) { return RunAsAsked({argv + 1, static_cast<std::size_t>(argc - 1)}); }
