#pragma once

// A real GreetingWindow with a clock the test controls, and ways to look at it as Windows does.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/win32/greeting_window.h"
#include "room_support.h"
#include "window_boxes.h"

struct RoomScene {
  explicit RoomScene(std::span<const TimerLayout> timers = kTimers, Presentation presentation = {})
      : window(clock, random, timers, presentation) {}
  explicit RoomScene(Presentation presentation) : RoomScene(kTimers, presentation) {}

  // The item windows, bottom to top: the order in which Windows paints them.
  std::vector<HWND> Items() const {
    std::vector<HWND> items;
    for (HWND item = GetWindow(GetWindow(window.handle(), GW_CHILD), GW_HWNDLAST); item != nullptr;
         item = GetWindow(item, GW_HWNDPREV))
      items.push_back(item);
    return items;
  }
  HWND Item(std::size_t index) const { return Items().at(index); }

  // The item's box in the window's coordinates.
  RECT BoxOf(std::size_t index) const { return BoxIn(Item(index), window.handle()); }

  // Runs the message loop until something ends it or `ms` pass; returns the loop's exit status, or
  // kStillRunning. The deadline goes with the call, so it cannot end a later test's loop.
  int RunFor(UINT ms) {
    const UINT_PTR deadline = SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(kStillRunning); });
    const int status = window.RunLoop();
    KillTimer(nullptr, deadline);
    MSG late;
    while (PeekMessageW(&late, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    return status;
  }

  TestClock clock;
  RandomSource random{clock};
  GreetingWindow window;
};

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Expects `window` to be a borderless popup, kept above others, over exactly `area` of the screen.
inline void ExpectBorderlessOnTopOver(const GreetingWindow& window, const RECT& area) {
  RECT covered;
  GetWindowRect(window.handle(), &covered);
  EXPECT_TRUE(EqualRect(&covered, &area));
  EXPECT_EQ(window.Width(), area.right - area.left);
  EXPECT_EQ(window.Height(), area.bottom - area.top);
  const LONG_PTR style = GetWindowLongPtrW(window.handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
  EXPECT_TRUE(GetWindowLongPtrW(window.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}
