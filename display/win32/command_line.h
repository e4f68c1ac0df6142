#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// What the command line asks for. Windows starts a screen saver file with its own conventions: /s
// to run it, /p HWND to preview it inside a window of the settings dialog, /c or /c:HWND for its
// settings, where the settings dialog passes its own window and 0 stands for none. The letter may
// be either case, after / or -, and a handle, in decimal, follows a space or a colon.
enum class Start { kGreeting, kScreenSaver, kPreview, kSettings };

struct StartRequest {
  Start start;
  // The preview's parent window, or the owner of the settings box (0 for none), as Windows passes it.
  std::uintptr_t window = 0;
  friend bool operator==(const StartRequest&, const StartRequest&) = default;
};

// `arguments` leave out the program's name. Without any, the .exe shows the greeting and the .scr
// (`screen_saver_file`) its settings, as Windows' "Configure" on a screen saver does. Throws
// std::invalid_argument, with a message for the user, on an unknown option, a missing or malformed
// handle, a preview in window 0, or an argument too many.
StartRequest ReadCommandLine(std::span<const std::wstring_view> arguments, bool screen_saver_file);
