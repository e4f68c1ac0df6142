#pragma once

#include <string>
#include <string_view>

// The core speaks UTF-8; Windows speaks UTF-16. An empty text converts to an empty one.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);
