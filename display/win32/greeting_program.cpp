#include "display/win32/greeting_program.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.h"
#include "display/win32/command_line.h"
#include "display/win32/error_box.h"
#include "display/win32/settings_box.h"
#include "display/win32/system_clock.h"

namespace {

// The same program ships as the .exe and as a copy named .scr, which Windows lists as a screen saver.
bool IsScreenSaverFile() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
    path.resize(2 * path.size());
  path.resize(length);
  constexpr std::wstring_view kExtension = L".scr";
  return path.size() >= kExtension.size() &&
         CompareStringOrdinal(path.data() + path.size() - kExtension.size(), static_cast<int>(kExtension.size()),
                              kExtension.data(), static_cast<int>(kExtension.size()), TRUE) == CSTR_EQUAL;
}

// A handle from the command line may outlive its window, or never have named one.
HWND ExistingWindow(std::uintptr_t handle) {
  const HWND window = reinterpret_cast<HWND>(handle);
  if (!IsWindow(window)) throw std::invalid_argument("There is no window with the handle " + std::to_string(handle) + ".");
  return window;
}

}  // namespace

// The window goes before the box comes, so no topmost greeting can hide it.
int RunGreeting(std::span<const TimerLayout> timers, Presentation presentation) {
  SystemClock clock;
  RandomSource random(clock);
  try {
    GreetingWindow window(clock, random, timers, presentation);
    window.Show();
    return window.RunLoop();
  } catch (const std::exception& error) {
    // The settings dialog may destroy the preview's parent even before the preview is in it: that
    // ends the preview as it would have a moment later, and no box may come up over the dialog.
    if (presentation.ParentGone()) return 0;
    ReportError(error.what());
    return 1;
  }
}

int RunAsAsked(std::span<wchar_t* const> arguments) {
  const std::vector<std::wstring_view> words(arguments.begin(), arguments.end());
  StartRequest request{};
  HWND window = nullptr;
  try {
    request = ReadCommandLine(words, IsScreenSaverFile());
    if (request.window != 0) window = ExistingWindow(request.window);
  } catch (const std::invalid_argument& error) {
    ReportError(error.what());
    return kUsageStatus;
  }
  switch (request.start) {
    case Start::kScreenSaver:
      return RunGreeting(kTimers, {Presentation::kScreenSaver});
    case Start::kPreview:
      return RunGreeting(kTimers, {Presentation::kPreview, window});
    case Start::kSettings:
      ShowNoSettings(window);
      return 0;
    case Start::kGreeting:
      break;
  }
  return RunGreeting(kTimers);
}
