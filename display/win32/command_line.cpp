/*
 * Turns the arguments after the program's name into a StartRequest, or throws
 * std::invalid_argument with a message to show. The first argument is split into its option letter
 * and whatever is attached to it; a handle comes from the attached part or, failing that, from the
 * next argument. Leftover arguments are refused before the letter is looked at, so the letter then
 * decides only whether a handle is required, optional or forbidden.
 */
#include "display/win32/command_line.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "display/win32/text.h"

namespace {

std::string Quoted(std::wstring_view text) { return "\"" + ToUtf8(text) + "\""; }

std::invalid_argument UnknownOption(std::wstring_view option) {
  return std::invalid_argument("Unknown option " + Quoted(option) +
                               ". The options are /s to run as a screen saver, /p and a window handle to "
                               "preview in that window, and /c to show the settings.");
}

// A handle as Windows writes it: decimal digits, no sign.
std::optional<std::uintptr_t> ReadHandle(std::wstring_view text) {
  if (text.empty()) return std::nullopt;
  constexpr std::uintptr_t kLargest = std::numeric_limits<std::uintptr_t>::max();
  std::uintptr_t value = 0;
  for (const wchar_t character : text) {
    if (character < L'0' || character > L'9') return std::nullopt;
    const auto digit = static_cast<std::uintptr_t>(character - L'0');
    // Tested before the multiplication, so the value cannot wrap round to some other handle. With
    // a 32-bit maximum of 4294967295 and 429496729 read so far, a digit 5 still fits, but a 6
    // lowers the bound to 429496728 and is refused.
    if (value > (kLargest - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// 0, the null handle, names no window: the settings box may have no owner, but the preview needs a
// window to show in.
enum class NullHandle { kRefused, kNoOwner };

std::uintptr_t HandleAfter(std::wstring_view option, std::optional<std::wstring_view> text, NullHandle null) {
  const auto handle = text ? ReadHandle(*text) : std::nullopt;
  // A missing, malformed or refused null handle falls through to one message, which quotes the
  // text only if there was some.
  if (handle && (*handle != 0 || null == NullHandle::kNoOwner)) return *handle;
  std::string message = Quoted(option) + " needs a window handle after it, a decimal number.";
  if (text) message += " " + Quoted(*text) + " is not one.";
  throw std::invalid_argument(message);
}

// Only the ASCII letters: the options are ASCII, and no other letter may stand for one.
wchar_t Lower(wchar_t letter) { return letter >= L'A' && letter <= L'Z' ? letter - L'A' + L'a' : letter; }

}  // namespace

StartRequest ReadCommandLine(std::span<const std::wstring_view> arguments, bool screen_saver_file) {
  if (arguments.empty()) return {screen_saver_file ? Start::kSettings : Start::kGreeting};
  const std::wstring_view option = arguments[0];
  if (option.size() < 2 || (option[0] != L'/' && option[0] != L'-')) throw UnknownOption(option);
  const std::wstring_view attached = option.substr(2);  // ":HWND", or nothing
  // "/p123" stops here, since an attached handle needs its colon.
  if (!attached.empty() && attached[0] != L':') throw UnknownOption(option);
  std::optional<std::wstring_view> handle;
  std::span<const std::wstring_view> rest = arguments.subspan(1);
  if (!attached.empty()) {
    // "/c:" leaves an empty text here, not an absent one, so it is refused as malformed, while a
    // bare "/c" means no owner.
    handle = attached.substr(1);
  } else if (!rest.empty()) {
    handle = rest[0];
    rest = rest.subspan(1);
  }
  if (!rest.empty()) throw std::invalid_argument("Unexpected argument " + Quoted(rest[0]) + ".");
  switch (Lower(option[1])) {
    case L's':
      if (handle) throw std::invalid_argument(Quoted(option) + " takes no window handle, yet " + Quoted(*handle) + " follows it.");
      return {Start::kScreenSaver};
    case L'p':
      return {Start::kPreview, HandleAfter(option, handle, NullHandle::kRefused)};
    case L'c':
      return {Start::kSettings, handle ? HandleAfter(option, handle, NullHandle::kNoOwner) : 0};
  }
  throw UnknownOption(option);
}
