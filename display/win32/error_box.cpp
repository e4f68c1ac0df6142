/*
 * Writes an error to stderr first and then shows it in a window, so the text is printed even if no
 * box can be made. One path blocks in a message box; the other fills a modeless dialog.
 */
#include "display/win32/error_box.h"

#include <cstdio>
#include <string>

#include "display/win32/resources.h"
#include "display/win32/text.h"
#include "scene/layout.h"

namespace {

void PrintError(std::string_view text) {
  // The view need not end in a null character, so its size bounds what is printed.
  std::fprintf(stderr, "%s: %.*s\n", PROGRAM_NAME, static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

INT_PTR CALLBACK ErrorBoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(box, ToWide(kWindow.title).c_str());
      SendDlgItemMessageW(box, ERROR_BOX_ICON, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        // A modeless dialog is ended by DestroyWindow, not EndDialog.
        DestroyWindow(box);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

void ReportError(std::string_view text) {
  PrintError(text);
  MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(kWindow.title).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

HWND ShowError(HWND window, HWND open_box, std::string_view text) {
  PrintError(text);
  HWND box = open_box != nullptr && IsWindow(open_box)
                 ? open_box
                 : CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ERROR_BOX), window, ErrorBoxProcedure, 0);
  if (box == nullptr) return nullptr;
  // Set for a new and a reused box alike, so a later error replaces the text of the earlier one.
  SetDlgItemTextW(box, ERROR_BOX_TEXT, ToWide(text).c_str());
  ShowWindow(box, SW_SHOW);
  return box;
}
