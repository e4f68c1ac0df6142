#include "display/qt/time_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <ostream>

#include "locales/library_time_text.h"

namespace {

struct LocaleCase {
  const char* name;
  const char* locale;
  int hour;
  // The text every release gives; nullptr where releases differ (Greek went from 12 to 24 hours),
  // and only the C library's own form is expected.
  const char* text;
};

std::tm At(int hour) {
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 31;
  time.tm_hour = hour;
  time.tm_min = 5;
  time.tm_sec = 7;
  return time;
}

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class TimeTextIn : public testing::TestWithParam<LocaleCase> {};

// The locales come from scripts/make-test-locales; several use a character set other than UTF-8.
TEST_P(TimeTextIn, FollowsTheLocaleAndComesOutAsUtf8) {
  const LocaleCase& c = GetParam();
  const locale_t locale = newlocale(LC_ALL_MASK, c.locale, nullptr);
  ASSERT_NE(locale, nullptr) << c.locale << " is not generated; scripts/make-test-locales makes it";
  const locale_t previous = uselocale(locale);
  const std::string text = FormatTimeText(At(c.hour));
  uselocale(previous);
  freelocale(locale);
  EXPECT_EQ(text, LibraryTimeText(c.locale, At(c.hour)));
  if (c.text) {
    EXPECT_EQ(text, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeTextIn,
                         testing::Values(LocaleCase{"CAt13", "C", 13, "13:05:07"},
                                         LocaleCase{"UsEnglishAt13", "en_US.UTF-8", 13, "01:05:07 PM"},
                                         LocaleCase{"UsEnglishAt9", "en_US.UTF-8", 9, "09:05:07 AM"},
                                         LocaleCase{"UsEnglishAtMidnight", "en_US.UTF-8", 0, "12:05:07 AM"},
                                         LocaleCase{"RussianAt13", "ru_RU.UTF-8", 13, "13:05:07"},
                                         LocaleCase{"GermanAt13", "de_DE.UTF-8", 13, "13:05:07"},
                                         LocaleCase{"RussianKoi8At13", "ru_RU.KOI8-R", 13, "13:05:07"},
                                         LocaleCase{"GreekIso8859At13", "el_GR.ISO-8859-7", 13, nullptr},
                                         LocaleCase{"GreekIso8859At9", "el_GR.ISO-8859-7", 9, nullptr},
                                         LocaleCase{"KoreanEucAt13", "ko_KR.EUC-KR", 13, "13시 05분 07초"}),
                         testing::PrintToStringParamName());

// Qt sets the user's locale at start-up; a name the system does not have leaves the C form.
TEST(TimeTextDeathTest, UnknownLocaleFallsBackToTheCForm) {
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "xx_YY.UTF-8", 1);
        std::setlocale(LC_ALL, "");
        std::exit(FormatTimeText(At(13)) == "13:05:07" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
