/*
 * Checks the conversions between UTF-8 and UTF-16 both ways on the same pairs of strings, then
 * each one on malformed input.
 */
#include "display/win32/text.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

class Conversion : public testing::TestWithParam<TextCase> {};

TEST_P(Conversion, GoesBothWays) {
  EXPECT_EQ(ToWide(GetParam().utf8), GetParam().wide);
  EXPECT_EQ(ToUtf8(GetParam().wide), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Conversion,
                         testing::Values(TextCase{"Empty", "", L""},
                                         TextCase{"Cyrillic", "С Новым Годом на пример.рф!", L"С Новым Годом на пример.рф!"},
                                         TextCase{"KoreanMorning", "오전 6:33:43", L"오전 6:33:43"},
                                         // Beyond the basic plane: two UTF-16 units, four UTF-8 bytes.
                                         TextCase{"Snowman", "\xF0\x9F\x8E\x84 snow", L"\U0001F384 snow"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, ABrokenSequenceBecomesTheReplacementCharacter) {
  // The literal is split because \x takes every hex digit after it and would swallow the b.
  EXPECT_EQ(ToWide("a\xFF" "b"), L"a\uFFFDb");
  // 0xD800 opens a surrogate pair that L'b' cannot complete, so it alone becomes EF BF BD, U+FFFD
  // in UTF-8.
  EXPECT_EQ(ToUtf8(std::wstring{L'a', wchar_t{0xD800}, L'b'}), "a\xEF\xBF\xBD" "b");
}

}  // namespace
