/*
 * Shows one message box under the greeting's window title and ignores how it is closed.
 */
#include "display/win32/settings_box.h"

#include "display/win32/text.h"
#include "scene/layout.h"

void ShowNoSettings(HWND owner) {
  MessageBoxW(owner, L"This screen saver has no settings.", ToWide(kWindow.title).c_str(),
              MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}
