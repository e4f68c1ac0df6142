// The clock shows the time in the form of the user's LC_TIME locale: 24 or 12 hours, with the
// locale's own words, whatever character set the locale uses; a locale the system does not have
// gives the plain C form. Each case is judged against Qt's rendering of the text it should show.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "greeting_session.h"
#include "locales/library_time_text.h"
#include "items_on_screen.h"
#include "rendered_text.h"
#include "sightings.h"
#include "x11/plain_window.h"
#include "x11/screenshot.h"

using namespace std::chrono_literals;

namespace {

// The crawler covers the clock for its first couple of hundred ticks.
constexpr auto kUncoveredTimeout = 15s;

using TimeForm = std::function<std::string(const std::tm&)>;

std::string Format(const char* pattern, int a, int b, int c, const char* word = "") {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b, c, word);
  return text;
}

std::string TwentyFourHours(const std::tm& time) {
  return Format("%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
}

TimeForm TwelveHours(const char* before_noon, const char* after_noon) {
  return [=](const std::tm& time) {
    const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    return Format("%02d:%02d:%02d %s", hour, time.tm_min, time.tm_sec, time.tm_hour < 12 ? before_noon : after_noon);
  };
}

std::string Korean(const std::tm& time) {
  return Format("%02d시 %02d분 %02d초", time.tm_hour, time.tm_min, time.tm_sec);
}

// Where releases' locale data differ (Greek went from 12 to 24 hours), the C library's own form.
TimeForm AsTheLibraryWrites(const char* locale) {
  return [=](const std::tm& time) { return LibraryTimeText(locale, time).value_or("(no " + std::string(locale) + ")"); };
}

struct LocaleCase {
  const char* name;
  std::map<std::string, std::string> variables;  // set after LC_ALL, LC_TIME and LANG are cleared
  TimeForm form;
};

void PrintTo(const LocaleCase& locale, std::ostream* out) { *out << locale.name; }

const LocaleCase kLocales[] = {
    {"C", {{"LC_ALL", "C"}}, TwentyFourHours},
    {"UnknownLocaleGivesTheCForm", {{"LC_ALL", "xx_YY.UTF-8"}}, TwentyFourHours},
    {"UnitedStatesTwelveHours", {{"LC_ALL", "en_US.UTF-8"}}, TwelveHours("AM", "PM")},
    {"LcTimeDecidesAlone", {{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}}, TwelveHours("AM", "PM")},
    {"RussianInKoi8R", {{"LC_ALL", "ru_RU.KOI8-R"}}, TwentyFourHours},
    {"GreekInIso8859_7", {{"LC_ALL", "el_GR.ISO-8859-7"}}, AsTheLibraryWrites("el_GR.ISO-8859-7")},
    {"KoreanInEucKr", {{"LC_ALL", "ko_KR.EUC-KR"}}, Korean},
};

// The texts the clock may show in a frame taken between `earliest` and `latest`: it changes its
// text on the first tick of each second.
std::vector<std::string> ExpectedTexts(const TimeForm& form, std::chrono::system_clock::time_point earliest,
                                       std::chrono::system_clock::time_point latest) {
  std::vector<std::string> texts;
  for (std::time_t second = std::chrono::system_clock::to_time_t(earliest) - 1;
       second <= std::chrono::system_clock::to_time_t(latest); ++second) {
    std::tm local{};
    localtime_r(&second, &local);
    texts.push_back(form(local));
  }
  return texts;
}

class ClockInLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(ClockInLocale, ShowsTheLocalesTimeForm) {
  SessionSetup setup;
  setup.environment.Unset("LC_ALL").Unset("LC_TIME").Unset("LANG");
  for (const auto& [name, value] : GetParam().variables) setup.environment.Set(name, value);
  GreetingSession session({1024, 768}, setup);
  const auto clock = WaitForWholeClock(session, kUncoveredTimeout);
  ASSERT_TRUE(clock) << "the clock never showed uncovered";
  const std::vector<std::string> texts = ExpectedTexts(GetParam().form, clock->earliest, clock->latest);
  EXPECT_TRUE(std::any_of(
      texts.begin(), texts.end(),
      [&](const std::string& text) { return ShowsText(clock->shot, clock->box, IsClockInk, text, kClockLook); }))
      << "the clock's ink (" << clock->box << ") is none of " << testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(Locales, ClockInLocale, testing::ValuesIn(kLocales), testing::PrintToStringParamName());

// Screensaver hosts start their display modes with a trimmed environment: MATE's screensaver keeps
// only LANG and LANGUAGE of the locale's variables, and no session variables at all. The clock
// follows LANG there too.
TEST(ClockInHostWindow, FollowsLangInTheEnvironmentAHostPasses) {
  const x11_harness::XvfbServer server(1024, 768);
  x11_harness::XConnection x(server.display_name());
  const x11_harness::PlainWindow host(x, {0, 0, x.width(), x.height()}, {0, 0, 0});
  std::ostringstream host_id;
  host_id << "0x" << std::hex << host.id();
  x11_harness::ChildProcess greeting({GREETING_BINARY, "--root"},
                                     {"DISPLAY=" + server.display_name(), "LANG=en_US.UTF-8", "LANGUAGE=en_US",
                                      "XSCREENSAVER_WINDOW=" + host_id.str()});
  const auto clock = WaitForWholeClock([&] { return x11_harness::TakeScreenshot(x); }, kUncoveredTimeout);
  ASSERT_TRUE(clock) << "the clock never showed uncovered: " << greeting.StandardError();
  const std::vector<std::string> texts = ExpectedTexts(TwelveHours("AM", "PM"), clock->earliest, clock->latest);
  EXPECT_TRUE(std::any_of(
      texts.begin(), texts.end(),
      [&](const std::string& text) { return ShowsText(clock->shot, clock->box, IsClockInk, text, kClockLook); }))
      << "the clock's ink (" << clock->box << ") is none of " << testing::PrintToString(texts);
}

}  // namespace
