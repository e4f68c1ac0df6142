#pragma once

#include <ctime>
#include <string>

// The local time `local` in the long time form of the calling thread's LC_TIME locale, as UTF-8,
// whatever character set that locale uses.
std::string FormatTimeText(const std::tm& local);
