#pragma once

#include <windows.h>

// What a screen saver shows when asked for its settings: that it has none. `owner` may be nullptr.
// Returns once the box is closed.
void ShowNoSettings(HWND owner);
