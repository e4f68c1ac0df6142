#include "display/win32/system_clock.h"

#include <stdexcept>

#include "display/win32/text.h"

namespace {

bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wSecond == b.wSecond && a.wMinute == b.wMinute && a.wHour == b.wHour && a.wDay == b.wDay &&
         a.wMonth == b.wMonth && a.wYear == b.wYear;
}

// The user's long time format: hours, minutes and seconds, with the locale's separator and its
// morning and afternoon markers where it keeps a 12-hour clock.
std::wstring LongTimeText(const SYSTEMTIME& time) {
  const int length = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, nullptr, 0);
  if (length == 0) throw std::runtime_error("the time cannot be written in the user's format");
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text.data(), length);
  text.resize(static_cast<std::size_t>(length) - 1);  // the length counted the terminating null
  return text;
}

}  // namespace

std::string_view SystemClock::TimeText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (text_.empty() || !SameSecond(now, shown_)) {
    text_ = ToUtf8(LongTimeText(now));
    shown_ = now;
  }
  return text_;
}

std::uint32_t SystemClock::Counter() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<std::uint32_t>(counter.QuadPart);
}

// Counted in two parts, so that the product cannot overflow however long Windows has run.
std::int64_t SystemClock::Microseconds() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  constexpr std::int64_t kPerSecond = 1'000'000;
  return counter.QuadPart / frequency.QuadPart * kPerSecond + counter.QuadPart % frequency.QuadPart * kPerSecond / frequency.QuadPart;
}
