#include "display/qt/time_text.h"

#include <QString>
#include <cwchar>

// The wide form reads the locale's time words as Unicode, so a locale in KOI8-R or CP1251 needs no
// further conversion.
std::string FormatTimeText(const std::tm& local) {
  wchar_t text[64];
  const std::size_t length = std::wcsftime(text, std::size(text), L"%X", &local);
  return QString::fromWCharArray(text, static_cast<qsizetype>(length)).toStdString();
}
