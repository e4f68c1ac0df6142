#include "display/win32/greeting_window.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "display/win32/error_box.h"
#include "display/win32/look.h"
#include "display/win32/text.h"

namespace {

std::array<std::unique_ptr<TextItem>, kItemCount> CreateItems(HWND window) {
  const int dpi = static_cast<int>(GetDpiForWindow(window));
  std::array<std::unique_ptr<TextItem>, kItemCount> items;
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = std::make_unique<TextItem>(kItems[i], window, dpi);
  return items;
}

Scene::Items Pointers(const std::array<std::unique_ptr<TextItem>, kItemCount>& items) {
  Scene::Items pointers{};
  for (std::size_t i = 0; i < items.size(); ++i) pointers[i] = items[i].get();
  return pointers;
}

}  // namespace

GreetingWindow::GreetingWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers)
    : window_class_(kClassName, Procedure, CreateSolidBrush(ToColorRef(kWindow.colour))),
      item_class_(TextItem::kClassName, TextItem::Procedure, nullptr),
      window_(CreateMainWindow(this)),
      items_(CreateItems(handle())),
      timers_(timers),
      scene_(*this, Pointers(items_), clock, random) {
  scene_.StartUp();
}

// Created hidden at the layout's place, then scaled to the density of the monitor it landed on.
UniqueWindow GreetingWindow::CreateMainWindow(GreetingWindow* self) {
  UniqueWindow window(CreateWindowExW(0, kClassName, ToWide(kWindow.title).c_str(), WS_POPUP | WS_CLIPCHILDREN,
                                      kWindow.left, kWindow.top, kWindow.width, kWindow.height, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), self));
  if (!window) throw std::runtime_error("cannot create the greeting's window");
  const WindowLayout scaled = ScaledFor(kWindow, static_cast<int>(GetDpiForWindow(window.get())));
  SetWindowPos(window.get(), nullptr, scaled.left, scaled.top, scaled.width, scaled.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return window;
}

void GreetingWindow::Show() { ShowWindow(handle(), SW_SHOW); }

// Waits for the timers and for messages at once. Messages are all handled after every tick, so a
// tick that takes too long cannot shut out clicks and repaints.
int GreetingWindow::RunLoop() {
  const std::vector<HANDLE>& timers = timers_.handles();
  const auto count = static_cast<DWORD>(timers.size());
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjectsEx(count, timers.data(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                                      "cannot wait for the timers");
    if (woken < WAIT_OBJECT_0 + count) Run(timers_.HandlerOf(woken - WAIT_OBJECT_0));
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      if (error_box_ != nullptr && IsDialogMessageW(error_box_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

int GreetingWindow::Width() const {
  RECT client;
  GetClientRect(handle(), &client);
  return client.right;
}

int GreetingWindow::Height() const {
  RECT client;
  GetClientRect(handle(), &client);
  return client.bottom;
}

void GreetingWindow::KeepAboveOthers() {
  SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A borderless window the size of its monitor covers the taskbar too. It follows the monitor when
// the monitor changes size or density.
void GreetingWindow::FillScreen() {
  fills_screen_ = true;
  CoverMonitor();
}

void GreetingWindow::CoverMonitor() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(handle(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Hidden over the window and its items only, so the pointer still shows over an error box.
void GreetingWindow::HidePointer() {
  pointer_hidden_ = true;
  SetCursor(nullptr);
}

void GreetingWindow::EndProgram(int status) { PostQuitMessage(status); }

void GreetingWindow::FollowDpi(int dpi) {
  for (const auto& item : items_) item->FollowDpi(dpi);
  if (fills_screen_) CoverMonitor();
}

LRESULT CALLBACK GreetingWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  GreetingWindow* self = OwnerOf<GreetingWindow>(window, message, lparam);
  return self != nullptr ? self->Answer(window, message, wparam, lparam) : DefWindowProcW(window, message, wparam, lparam);
}

// `window` rather than handle(): the first messages come while the window is being created.
LRESULT GreetingWindow::Answer(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // Presses on an item never get here (the items keep them), so a press here is on the
    // background. The window holds the pointer until the release, wherever that happens.
    case WM_LBUTTONDOWN:
      left_pressed_ = true;
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP:
      if (std::exchange(left_pressed_, false)) {
        ReleaseCapture();
        Run(&Scene::BackgroundClick);
      }
      return 0;
    case WM_CAPTURECHANGED:
      left_pressed_ = false;
      return 0;
    // Items pass the question on to the window, so this answers for them too.
    case WM_SETCURSOR:
      if (!pointer_hidden_ || LOWORD(lparam) != HTCLIENT) break;
      SetCursor(nullptr);
      return TRUE;
    case WM_DISPLAYCHANGE:
      if (fills_screen_) CoverMonitor();
      return 0;
    case WM_DPICHANGED:
      Guarded([this, dpi = LOWORD(wparam)] { FollowDpi(dpi); });
      return 0;
    // Closed by other means than a click, as by Alt+F4: the loop ends and so does the program. The
    // window goes with its owner.
    case WM_CLOSE:
      EndProgram(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void GreetingWindow::Run(void (Scene::*handler)()) {
  Guarded([this, handler] { (scene_.*handler)(); });
}

// An exception must not unwind through Windows' own code: it is reported and the loop goes on.
void GreetingWindow::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    error_box_ = ShowError(handle(), error_box_, error.what());
  } catch (...) {
    error_box_ = ShowError(handle(), error_box_, "Unknown error");
  }
}
