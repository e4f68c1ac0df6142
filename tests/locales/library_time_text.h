#pragma once

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <ctime>
#include <optional>
#include <string>

// The time as the C library's own data writes it in `locale` ("%X"), turned into UTF-8 by iconv: a
// way to the expected text that shares nothing with the program's (the wide form, through Qt). It
// follows the locale data of the release it runs on: Debian 12's Greek is 12-hour, "01:05:07 μμ",
// Debian 13's 24-hour, "13:05:07". nullopt where the locale is not there.
inline std::optional<std::string> LibraryTimeText(const char* locale, const std::tm& time) {
  const locale_t c_locale = newlocale(LC_ALL_MASK, locale, nullptr);
  if (c_locale == nullptr) return std::nullopt;
  char local_text[128];
  const std::size_t length = strftime_l(local_text, sizeof local_text, "%X", &time, c_locale);
  const iconv_t to_utf8 = iconv_open("UTF-8", nl_langinfo_l(CODESET, c_locale));
  freelocale(c_locale);
  if (to_utf8 == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char utf8[512];
  char* in = local_text;
  char* out = utf8;
  std::size_t in_left = length, out_left = sizeof utf8;
  const std::size_t converted = iconv(to_utf8, &in, &in_left, &out, &out_left);
  iconv_close(to_utf8);
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(utf8, out);
}
