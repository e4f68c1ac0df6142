// The screen changes size while the greeting runs, as when a user picks another resolution, plugs
// in another monitor or turns the monitor off and on again at another size: the window follows the
// screen, and every item goes on within the new one, even where the screen is smaller than the room
// an item keeps beside it.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "greeting_session.h"
#include "item_ranges.h"
#include "item_windows.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;

namespace {

// Both slow timers have fired at least once this long after a change: the greeting every 3 s, the
// phrase every 6 s.
constexpr auto kSlowTicksDone = 6300ms;
// A snow word that came back in just before the change may still come into view this long after it,
// at a place drawn for the old screen: 200 pixels above the screen at 1 pixel a tick, and some slack.
constexpr auto kOldEntriesDone = 2500ms;

// A step of a journey that switches the screen's output off.
constexpr ScreenSize kOff{0, 0};

struct Journey {
  const char* name;
  std::vector<ScreenSize> sizes;  // one after another, from kLargestScreen
};

void PrintTo(const Journey& journey, std::ostream* out) { *out << journey.name; }

const Journey kJourneys[] = {
    {"NarrowerThanThePhrasesRoom", {{800, 600}}},
    {"NarrowerThanTheGreetingsRoomLowerThanThePhrases", {{500, 300}}},
    {"Tiny", {{320, 200}}},
    {"DownAndBackUp", {{800, 600}, {500, 300}, {320, 200}, kLargestScreen}},
    // Qt replaces the screen of an output that goes and comes back.
    {"OffAndOnAgainAtAnotherSize", {kOff, {800, 600}}},
};

class ScreenChange : public testing::TestWithParam<Journey> {};

TEST_P(ScreenChange, WindowFollowsAndItemsGoOnWithinTheNewScreen) {
  GreetingSession session(kLargestScreen);
  const auto whole_greeting = WaitForWholeGreeting(session, kDrawTimeout);
  ASSERT_TRUE(whole_greeting) << "the greeting never showed uncovered";

  for (const ScreenSize size : GetParam().sizes) {
    if (size == kOff) {
      session.SwitchScreenOff();
      continue;
    }
    session.SetScreenSize(size);
    EXPECT_TRUE(session.WaitUntilWindowCoversScreen(kCoverTimeout))
        << "on a " << testing::PrintToString(size) << " screen the window is "
        << testing::PrintToString(GeometryOf(session.x(), session.window()));
    ASSERT_TRUE(session.RunsFor(0ms)) << "the greeting ended: " << session.program().StandardError();
  }
  const auto changed_at = std::chrono::steady_clock::now();
  const ScreenSize size = GetParam().sizes.back();

  std::this_thread::sleep_until(changed_at + kOldEntriesDone);
  const auto until_slow_ticks_done = changed_at + kSlowTicksDone - std::chrono::steady_clock::now();
  ExpectSnowEntriesInRange(
      SnowEntries(session, std::chrono::duration_cast<std::chrono::milliseconds>(until_slow_ticks_done)), size);

  const auto greeting = InkBox(session, IsGreetingInk);
  ASSERT_TRUE(greeting) << "the greeting is not on the screen after its jump";
  ExpectInkInRange(session.Screenshot(), *greeting, kGreetingRange, size, whole_greeting->box.width);
  // In the portable room a phrase in the top-left corner may hide under the clock altogether, and
  // then nothing tells where it stands.
  ExpectPhraseInRange(session, WaitForItemWindows(session), size);
  EXPECT_TRUE(session.RunsFor(0ms)) << "the greeting ended: " << session.program().StandardError();
}

INSTANTIATE_TEST_SUITE_P(Journeys, ScreenChange, testing::ValuesIn(kJourneys), testing::PrintToStringParamName());

}  // namespace
