/*
 * Registers a window class for this module on construction and unregisters it by name on
 * destruction, so the name's characters must outlive the object.
 */
#include "display/win32/window_class.h"

#include <stdexcept>

WindowClass::WindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) : name_(name) {
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.lpfnWndProc = procedure;
  description.hInstance = GetModuleHandleW(nullptr);
  description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  description.hbrBackground = background;
  description.lpszClassName = name;
  if (RegisterClassExW(&description) == 0) {
    // Windows owns the brush only once registration succeeds, and a throwing constructor runs no
    // destructor.
    if (background != nullptr) DeleteObject(background);
    throw std::runtime_error("cannot register a window class");
  }
}

// Windows deletes the class's background brush with the class.
WindowClass::~WindowClass() { UnregisterClassW(name_, GetModuleHandleW(nullptr)); }
