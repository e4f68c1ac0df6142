#include "display/win32/settings_box.h"

#include <gtest/gtest.h>

#include <string>

#include "display/win32/text.h"
#include "room_scene.h"

namespace {

// What the box showed, read while it was open.
struct SeenBox {
  HWND box = nullptr;
  std::wstring title, text;
  HWND owner = nullptr;
};

// The box is modal: a timer of its owner's, which the box's own loop runs, reads it and closes it.
TEST(SettingsBox, SaysThereAreNoSettingsInABoxOwnedByTheGivenWindow) {
  const UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                           nullptr, nullptr));
  SeenBox seen;
  SetWindowLongPtrW(owner.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));
  SetTimer(owner.get(), 1, 200, [](HWND owner, UINT, UINT_PTR timer, DWORD) {
    auto& seen = *reinterpret_cast<SeenBox*>(GetWindowLongPtrW(owner, GWLP_USERDATA));
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
          if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) == nullptr) return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&seen.box));
    if (seen.box == nullptr) return;
    KillTimer(owner, timer);
    seen.title = TextOf(seen.box);
    seen.owner = GetWindow(seen.box, GW_OWNER);
    for (HWND part = GetWindow(seen.box, GW_CHILD); part != nullptr; part = GetWindow(part, GW_HWNDNEXT))
      seen.text += TextOf(part) + L"|";
    PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
  });
  ShowNoSettings(owner.get());
  ASSERT_NE(seen.box, nullptr) << "no box showed";
  EXPECT_EQ(seen.owner, owner.get());
  EXPECT_EQ(ToUtf8(seen.title), kWindow.title);
  EXPECT_NE(seen.text.find(L"This screen saver has no settings."), std::wstring::npos) << ToUtf8(seen.text);
}

}  // namespace
