#pragma once

#include <windows.h>

#include <string_view>

// Tells the user about an error: one line on the standard error, where the program has one, and
// a box with the text.

// For a start-up failure: waits until the box is closed.
void ReportError(std::string_view text);

// For a failure while the greeting runs: returns at once, so the message loop keeps running. Shows
// the text in `open_box` if that is still open rather than stacking boxes; returns the box now
// showing, which the loop must give its keyboard messages to.
HWND ShowError(HWND window, HWND open_box, std::string_view text);
