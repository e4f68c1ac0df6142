#include "display/win32/greeting_window.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "display/win32/error_box.h"
#include "display/win32/look.h"
#include "display/win32/text.h"

namespace {

// The settings dialog's preview is a preview by the core's rule too: its parent's client area is
// smaller than the monitor the dialog is on. The scale is the one the preview starts with.
SceneScale ScaleFor(HWND window, const Presentation& presentation) {
  const int dpi = static_cast<int>(GetDpiForWindow(window));
  if (presentation.kind != Presentation::kPreview) return SceneScale::FullSize(dpi);
  RECT client{};
  GetClientRect(presentation.parent, &client);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(presentation.parent, MONITOR_DEFAULTTONEAREST), &monitor);
  return SceneScale::InWindow(dpi, {client.right, client.bottom},
                              {monitor.rcMonitor.right - monitor.rcMonitor.left,
                               monitor.rcMonitor.bottom - monitor.rcMonitor.top});
}

std::array<std::unique_ptr<TextItem>, kItemCount> CreateItems(HWND window, const SceneScale& scale) {
  std::array<std::unique_ptr<TextItem>, kItemCount> items;
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = std::make_unique<TextItem>(kItems[i], scale.item(i), window);
  return items;
}

Scene::Items Pointers(const std::array<std::unique_ptr<TextItem>, kItemCount>& items) {
  Scene::Items pointers{};
  for (std::size_t i = 0; i < items.size(); ++i) pointers[i] = items[i].get();
  return pointers;
}

}  // namespace

GreetingWindow::GreetingWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                               Presentation presentation)
    : presentation_(presentation),
      window_class_(kClassName, Procedure, CreateSolidBrush(ToColorRef(kWindow.colour))),
      item_class_(TextItem::kClassName, TextItem::Procedure, nullptr),
      window_(CreateMainWindow(this, presentation)),
      scale_(ScaleFor(handle(), presentation)),
      items_(CreateItems(handle(), scale_)),
      clock_(clock),
      schedule_(timers, clock.Microseconds()),
      scene_(*this, Pointers(items_), clock, random, scale_.jumps()) {
  if (!timer_.SignalIn(*schedule_.NextDue() - clock_.Microseconds())) throw std::runtime_error(kNotEnoughTimers);
  scene_.StartUp();
}

// Created hidden at the layout's place, then scaled to the density of the monitor it landed on; a
// preview the same way inside its parent, which the scene's start-up then makes it fill.
UniqueWindow GreetingWindow::CreateMainWindow(GreetingWindow* self, const Presentation& presentation) {
  const bool preview = presentation.kind == Presentation::kPreview;
  UniqueWindow window(CreateWindowExW(0, kClassName, ToWide(kWindow.title).c_str(),
                                      (preview ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN, kWindow.left, kWindow.top,
                                      kWindow.width, kWindow.height, presentation.parent, nullptr,
                                      GetModuleHandleW(nullptr), self));
  if (!window) throw std::runtime_error("cannot create the greeting's window");
  const WindowLayout scaled = ScaledFor(kWindow, static_cast<int>(GetDpiForWindow(window.get())));
  SetWindowPos(window.get(), nullptr, scaled.left, scaled.top, scaled.width, scaled.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return window;
}

// A preview must not take the activation from the settings dialog it shows in.
void GreetingWindow::Show() {
  ShowWindow(handle(), presentation_.kind == Presentation::kPreview ? SW_SHOWNA : SW_SHOW);
}

// Waits for the timer and for messages at once. Messages are all handled after every wake, so a
// tick that takes too long cannot shut out clicks and repaints.
int GreetingWindow::RunLoop() {
  const HANDLE timer = timer_.handle();
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                                      "cannot wait for the timers");
    if (woken == WAIT_OBJECT_0) {
      // The settings dialog may destroy the preview's parent, and the window with it, while a tick
      // is due: that ends the preview, and nothing is left to tick.
      if (presentation_.ParentGone()) {
        EndProgram(0);
      } else {
        FollowParent();
        Wake();
      }
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      // Taken here, whichever of the windows it was meant for: a screen saver ends on a key or a
      // click on an item as well.
      if (presentation_.kind == Presentation::kScreenSaver && screen_saver_input_.Ends(message)) {
        EndProgram(0);
        continue;
      }
      if (error_box_ != nullptr && IsDialogMessageW(error_box_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// GetClientRect fails on a window that has gone, which then has no size.
int GreetingWindow::Width() const {
  RECT client{};
  GetClientRect(handle(), &client);
  return client.right;
}

int GreetingWindow::Height() const {
  RECT client{};
  GetClientRect(handle(), &client);
  return client.bottom;
}

// A child window stays within its parent, wherever that stands.
void GreetingWindow::KeepAboveOthers() {
  if (presentation_.kind == Presentation::kPreview) return;
  SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A borderless window the size of its monitor covers the taskbar too. It follows the monitor when
// the monitor changes size or density.
void GreetingWindow::FillScreen() {
  fills_screen_ = true;
  Cover();
}

// The greeting covers its monitor, the screen saver every monitor (Windows' virtual screen), and the
// preview its parent's client area.
RECT GreetingWindow::AreaToCover() const {
  switch (presentation_.kind) {
    case Presentation::kScreenSaver: {
      const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
      return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    case Presentation::kPreview: {
      RECT client{};
      GetClientRect(presentation_.parent, &client);
      return client;
    }
    case Presentation::kGreeting:
      break;
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcMonitor;
}

void GreetingWindow::Cover() {
  const RECT area = AreaToCover();
  SetWindowPos(handle(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Windows does not tell a child that its parent changed size, so the preview looks before each tick,
// and the tick's rules read the new size.
void GreetingWindow::FollowParent() {
  if (presentation_.kind != Presentation::kPreview || !fills_screen_) return;
  const RECT area = AreaToCover();
  if (area.right != Width() || area.bottom != Height()) Cover();
}

// Hidden over the window and its items only, so the pointer still shows over an error box. The
// pointer over a preview belongs to the settings dialog.
void GreetingWindow::HidePointer() {
  if (presentation_.kind == Presentation::kPreview) return;
  pointer_hidden_ = true;
  SetCursor(nullptr);
}

void GreetingWindow::EndProgram(int status) { PostQuitMessage(status); }

void GreetingWindow::FollowDpi(int dpi) {
  for (const auto& item : items_) item->FollowDpi(dpi);
  if (fills_screen_) Cover();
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
      if (presentation_.kind == Presentation::kPreview) break;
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
      if (fills_screen_) Cover();
      return 0;
    case WM_ACTIVATEAPP:
      if (presentation_.kind == Presentation::kScreenSaver && !wparam) EndProgram(0);
      return 0;
    // Only the preview's parent destroys the window while it runs: the window's owner lets it go
    // before destroying it.
    case WM_DESTROY:
      if (presentation_.kind == Presentation::kPreview) EndProgram(0);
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

void GreetingWindow::Wake() {
  const std::int64_t now = clock_.Microseconds();
  while (const auto handler = schedule_.TakeDue(now)) Run(*handler);
  if (!timer_.SignalIn(*schedule_.NextDue() - clock_.Microseconds()))
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "cannot set the timer");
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
