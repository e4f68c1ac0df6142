/*
 * Plays lists of events to an IdleWatch and compares the deeds it asks for, in order, with the
 * expected ones. A log takes the place of real deeds, so no saver starts and no process ends here.
 * An end that comes while the saver shows takes two steps: the watcher first asks the saver to
 * end, and ends itself once SaverEnded arrives.
 */
#include "screensaver/idle_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Event { kIdle, kSaverEnded, kEndAsked, kSourceGone };

// The deeds the watcher does, in order, as words.
class DeedsLog final : public IdleWatch::Deeds {
 public:
  void StartSaver() override { deeds.push_back("start"); }
  // Only notes the request: the saver counts as showing until the case itself sends kSaverEnded,
  // so other events can fall in between.
  void EndSaver() override { deeds.push_back("end saver"); }
  // The status goes into the word, so that an end with 0 and one with 1 compare as different.
  void End(int status) override { deeds.push_back("end " + std::to_string(status)); }

  std::vector<std::string> deeds;
};

struct WatchCase {
  const char* name;
  std::vector<Event> events;
  std::vector<std::string> deeds;
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

class IdleWatchDoes : public testing::TestWithParam<WatchCase> {};

TEST_P(IdleWatchDoes, WhatTheRuleSays) {
  // Declared before the watcher that is given it, and so destroyed after it.
  DeedsLog log;
  IdleWatch watch(log);
  for (const Event event : GetParam().events) {
    switch (event) {
      case Event::kIdle: watch.Idle(); break;
      case Event::kSaverEnded: watch.SaverEnded(); break;
      case Event::kEndAsked: watch.EndAsked(); break;
      case Event::kSourceGone: watch.SourceGone(); break;
    }
  }
  EXPECT_EQ(log.deeds, GetParam().deeds);
}

using enum Event;

// The first reason to end fixes the status: for kIdle, kSourceGone, kEndAsked, kSaverEnded the
// deeds are "start", "end saver", nothing for the later request, then "end 1".
INSTANTIATE_TEST_SUITE_P(Cases, IdleWatchDoes, testing::Values(
    WatchCase{"IdleStartsTheSaver", {kIdle}, {"start"}},
    WatchCase{"IdleWhileItShowsDoesNothing", {kIdle, kIdle, kIdle}, {"start"}},
    WatchCase{"ItWaitsAgainOnceTheSaverEnded", {kIdle, kSaverEnded, kIdle, kSaverEnded, kIdle},
              {"start", "start", "start"}},
    WatchCase{"AnEndWithNoSaverIsNoStart", {kIdle, kSaverEnded, kSaverEnded}, {"start"}},
    WatchCase{"EndAskedWhileWaitingEndsWithZero", {kEndAsked}, {"end 0"}},
    WatchCase{"EndAskedWhileItShowsEndsTheSaverFirst", {kIdle, kEndAsked}, {"start", "end saver"}},
    WatchCase{"EndAskedEndsWithZeroOnceTheSaverEnded", {kIdle, kEndAsked, kSaverEnded},
              {"start", "end saver", "end 0"}},
    WatchCase{"IdleWhileTheSaverEndsStartsNone", {kIdle, kEndAsked, kIdle, kSaverEnded},
              {"start", "end saver", "end 0"}},
    WatchCase{"EndAskedTwiceEndsTheSaverOnce", {kIdle, kEndAsked, kEndAsked, kSaverEnded},
              {"start", "end saver", "end 0"}},
    WatchCase{"SourceGoneWhileWaitingEndsWithOne", {kSourceGone}, {"end 1"}},
    WatchCase{"SourceGoneWhileItShowsEndsTheSaverThenWithOne", {kIdle, kSourceGone, kSaverEnded},
              {"start", "end saver", "end 1"}},
    WatchCase{"SourceGoneWhileTheSaverEndsKeepsTheEndAskedFor", {kIdle, kEndAsked, kSourceGone, kSaverEnded},
              {"start", "end saver", "end 0"}},
    WatchCase{"EndAskedAfterTheSourceWentKeepsTheFault", {kIdle, kSourceGone, kEndAsked, kSaverEnded},
              {"start", "end saver", "end 1"}},
    WatchCase{"NothingAfterTheEnd", {kEndAsked, kIdle, kSourceGone, kEndAsked}, {"end 0"}}),
    [](const testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

}  // namespace
