#pragma once

// A watch on the message boxes this thread shows, for calls that return only once their box is
// closed.
#include <windows.h>

#include <string>
#include <string_view>

#include "display/win32/window_class.h"
#include "room_scene.h"

// What a box showed, read while it was open.
struct SeenBox {
  HWND box = nullptr;
  std::wstring title, text;
  HWND owner = nullptr;
};

// From its creation on, a timer of a hidden window of its own, which a box's own loop runs too,
// reads the first box that shows and closes it.
class BoxWatch {
 public:
  BoxWatch() {
    SetWindowLongPtrW(watcher_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen_));
    SetTimer(watcher_.get(), 1, 200, Look);
  }
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;

  // Nothing, if no box showed.
  const SeenBox& seen() const { return seen_; }

 private:
  static void CALLBACK Look(HWND watcher, UINT, UINT_PTR timer, DWORD) {
    auto& seen = *reinterpret_cast<SeenBox*>(GetWindowLongPtrW(watcher, GWLP_USERDATA));
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
          wchar_t name[8]{};
          GetClassNameW(window, name, 8);
          if (!IsWindowVisible(window) || std::wstring_view(name) != L"#32770") return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&seen.box));
    if (seen.box == nullptr) return;
    KillTimer(watcher, timer);
    seen.title = TextOf(seen.box);
    seen.owner = GetWindow(seen.box, GW_OWNER);
    for (HWND part = GetWindow(seen.box, GW_CHILD); part != nullptr; part = GetWindow(part, GW_HWNDNEXT))
      seen.text += TextOf(part) + L"|";
    PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
  }

  SeenBox seen_;
  UniqueWindow watcher_{CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)};
};
