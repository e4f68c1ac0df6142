// A stand-in for Windows' screen saver settings dialog: a window with a little monitor in it, where
// it starts the screen saver named on its command line with /p and the monitor's handle, as Windows
// does. Closing the window takes the monitor with it; then it waits for the screen saver to end and
// returns its exit status: 3 if it had ended before the window was closed, 4 if it does not end
// within 5 seconds after, 5 if it could not be started.
#include <windows.h>

#include <string>

namespace {

constexpr const wchar_t* kClassName = L"PreviewHost";
constexpr int kEndedEarly = 3, kNotEnded = 4, kNotStarted = 5;
constexpr DWORD kEndTimeoutMs = 5000;

// Whether the screen saver still ran when the window was closed, kept with the window.
struct Watch {
  HANDLE screen_saver = nullptr;
  bool ran_until_closed = false;
};

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* watch = reinterpret_cast<Watch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CLOSE:
      if (watch != nullptr) watch->ran_until_closed = WaitForSingleObject(watch->screen_saver, 0) == WAIT_TIMEOUT;
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return kNotStarted;
  WNDCLASSEXW host_class{};
  host_class.cbSize = sizeof host_class;
  host_class.lpfnWndProc = HostProcedure;
  host_class.hInstance = GetModuleHandleW(nullptr);
  host_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  host_class.lpszClassName = kClassName;
  RegisterClassExW(&host_class);
  const HWND host = CreateWindowExW(0, kClassName, L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                    300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The size of the monitor in the classic dialog.
  const HWND monitor = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 40, 40, 152, 112, host, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" /p " + std::to_wstring(reinterpret_cast<UINT_PTR>(monitor));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return kNotStarted;
  CloseHandle(started.hThread);
  Watch watch{started.hProcess};
  SetWindowLongPtrW(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&watch));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DWORD status = kNotEnded;
  if (WaitForSingleObject(started.hProcess, kEndTimeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hProcess);
  return watch.ran_until_closed ? static_cast<int>(status) : kEndedEarly;
}
