#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// A window class of the greeting's, registered while the object lives. Throws std::runtime_error
// when Windows refuses it.
class WindowClass {
 public:
  WindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

 private:
  const wchar_t* name_;
};

// A window owned by an object, destroyed with it. The window first forgets its owner, so nothing
// it is told while it goes reaches an object half taken apart.
struct WindowDestroyer {
  void operator()(HWND window) const {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// The object that answers for `window`: the last argument of CreateWindowExW, kept with the window
// from its first message on. Nullptr before that and once UniqueWindow lets it go.
template <typename Owner>
Owner* OwnerOf(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
