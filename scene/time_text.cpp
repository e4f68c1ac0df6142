#include "scene/time_text.h"

#include <cwchar>

namespace {

// glibc's wchar_t holds UCS-4, so this is the whole conversion.
std::string ToUtf8(std::wstring_view text) {
  std::string out;
  for (const wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// The wide form reads the locale's time words as Unicode, so a locale in KOI8-R or CP1251 needs no
// further conversion.
std::string FormatTimeText(const std::tm& local) {
  wchar_t text[64];
  const std::size_t length = std::wcsftime(text, std::size(text), L"%X", &local);
  return ToUtf8({text, length});
}
