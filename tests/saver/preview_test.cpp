// The greeting in a small window a host gives it with --window-id, as a screensaver's settings
// show a preview: the scene fills that window and nothing else, keeps the host's input and the
// pointer alone, and ends quietly when asked to or when the window goes.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <thread>

#include "greeting_session.h"
#include "host_view.h"
#include "item_ranges.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "x11/cursor.h"
#include "x11/fake_input.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

// Last: its macros clash with names in the headers above.
#include <X11/Xlib.h>

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// The size of xscreensaver's preview.
constexpr ScreenSize kPreviewSize{725, 407};
constexpr Rect kPreview{150, 200, kPreviewSize.width, kPreviewSize.height};
// Dark red: no item's ink, and no sky.
constexpr x11_harness::Rgb kHostColour{120, 0, 0};
// "At once", for the end: less than the time a full-screen greeting is given.
constexpr auto kEndTimeout = 1s;

// How many pixels outside `area` differ between two shots of the whole screen.
int ChangedOutside(const Image& before, const Image& after, const Rect& area) {
  return CountChangedPixels(before, after, before.bounds()) - CountChangedPixels(before, after, area);
}

class Preview : public testing::Test {
 protected:
  x11_harness::ChildProcess StartGreeting() {
    return StartHostedGreeting(server_.display_name(), {"--window-id", Hex(host_.id())}, std::nullopt);
  }

  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow host_{x_, kPreview, kHostColour};
};

TEST_F(Preview, SceneFillsTheWindowAndNothingOutsideChanges) {
  const Image before = TakeScreenshot(x_);
  auto greeting = StartGreeting();
  ExpectSceneRunsIn(x_, kPreview, kHostColour);
  ExpectShowsOnlyInside(x_, greeting.pid(), host_.id());
  for (int frame = 0; frame < 5; ++frame) {
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ChangedOutside(before, TakeScreenshot(x_), kPreview), 0) << "frame " << frame;
  }
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
}

// The greeting's and the phrase's ranges leave the window's size less their room, which in a
// preview is the room of their text in miniature. This one is 0.53 of the screen: the greeting
// takes 15 px, grown towards 12 px at 96 dpi no further than half the window allows (600 × 30 at
// 29 px makes 311 × 16, a line of 19), the phrase 7 px (900 × 330 at 13 px makes 485 × 178).
constexpr ItemRange kGreetingRangeInPreview{"greeting", 311, 19, kInkOffsetX};
constexpr ItemRange kPhraseRangeInPreview{"phrase", 485, 178, kPhraseInkOffsetX};

// The greeting jumps every 3 s and the phrase takes a new place every 6 s, by the greeting's own
// timers, which start when the program has started; on a busy machine that is later than the test
// can tell. So the test waits for each move as the X server shows it, rather than for a time.
constexpr auto kNextPlaceTimeout = 6s + kDrawTimeout;

// The box of item `index` once its window has left `from`; nullopt if it has not within the timeout
// or its window went.
std::optional<Rect> WaitForNextPlace(x11_harness::XConnection& x, const std::vector<x11_harness::XWindow>& items,
                                     std::size_t index, const Rect& from) {
  std::optional<Rect> box;
  x11_harness::PollUntil(kNextPlaceTimeout, [&] {
    box = BoxesIn(x, items, kPreview)[index];
    return !box || box->left != from.left || box->top != from.top;
  });
  if (box && box->left == from.left && box->top == from.top) return std::nullopt;
  return box;
}

TEST_F(Preview, GreetingAndPhraseKeepToTheirRangesInTheSmallWindow) {
  auto greeting = StartGreeting();
  const auto look = [&] { return TakeScreenshot(x_, kPreview); };
  ASSERT_TRUE(WaitForView(x_, kPreview, kDrawTimeout, GreetingAllOver)) << "the scene never showed";
  const std::vector<x11_harness::XWindow> items = WaitForItemWindows(x_, greeting.pid());
  ASSERT_EQ(items.size(), kItemWindows) << "the items never showed";
  const auto first_greeting = BoxesIn(x_, items, kPreview)[kGreetingWindow];
  const auto blank_phrase = BoxesIn(x_, items, kPreview)[kPhraseWindow];
  ASSERT_TRUE(first_greeting && blank_phrase) << "the greeting's or the phrase's window went";
  ASSERT_TRUE(WaitForNextPlace(x_, items, kGreetingWindow, *first_greeting)) << "the greeting never jumped";
  const auto jumped = InkBox(look, IsGreetingInk);
  ASSERT_TRUE(jumped) << "no greeting in the window after its jump";
  ExpectInkInRange(look(), *jumped, kGreetingRangeInPreview, kPreviewSize);
  // The phrase, 7 px tall here, is told from the greeting's grey edges and the crawler by its
  // window, which the X server places: its first text's place and the next one.
  std::optional<Rect> phrase = blank_phrase;
  for (const char* place : {"first", "second"}) {
    phrase = WaitForNextPlace(x_, items, kPhraseWindow, *phrase);
    ASSERT_TRUE(phrase) << "the phrase did not move on to its " << place << " place";
    EXPECT_GE(phrase->left, 0) << *phrase;
    EXPECT_GE(phrase->top, 0) << *phrase;
    EXPECT_LE(phrase->left, Furthest(kPreviewSize.width, kPhraseRangeInPreview.room_x)) << *phrase;
    EXPECT_LE(phrase->top, Furthest(kPreviewSize.height, kPhraseRangeInPreview.room_y)) << *phrase;
  }
}

TEST_F(Preview, LeavesThePointerTheKeyboardAndTheHostsClicksAlone) {
  auto greeting = StartGreeting();
  ASSERT_TRUE(WaitForView(x_, kPreview, kDrawTimeout, GreetingAllOver)) << "the scene never showed";
  x11_harness::MovePointer(x_, {kPreview.left + kPreview.width / 2, kPreview.top + kPreview.height / 2});
  EXPECT_TRUE(x11_harness::IsPointerShown(x_)) << "the pointer is hidden over the preview";
  Display* display = x_.display();
  EXPECT_EQ(XGrabPointer(display, x_.root(), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime),
            GrabSuccess)
      << "the pointer is grabbed";
  XUngrabPointer(display, CurrentTime);
  EXPECT_EQ(XGrabKeyboard(display, x_.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess)
      << "the keyboard is grabbed";
  XUngrabKeyboard(display, CurrentTime);
  // Only one client may take a window's button presses: the host's own.
  XWindowAttributes host{};
  ASSERT_NE(XGetWindowAttributes(display, host_.id(), &host), 0);
  EXPECT_EQ(host.all_event_masks & ButtonPressMask, 0) << "some client takes the host's button presses";
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
}

struct Ending {
  const char* name;
  std::function<void(x11_harness::ChildProcess&, x11_harness::PlainWindow&)> end;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

const Ending kEndings[] = {
    {"Terminated", [](x11_harness::ChildProcess& greeting, auto&) { kill(greeting.pid(), SIGTERM); }},
    {"HostWindowDestroyed", [](x11_harness::ChildProcess&, auto& host) { host.Destroy(); }},
};

class PreviewEnd : public Preview, public testing::WithParamInterface<Ending> {};

TEST_P(PreviewEnd, GreetingEndsAtOnceWithStatusZero) {
  auto greeting = StartGreeting();
  ASSERT_TRUE(WaitForView(x_, kPreview, kDrawTimeout, GreetingAllOver)) << "the scene never showed";
  GetParam().end(greeting, host_);
  const auto status = greeting.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "the greeting kept running";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << greeting.StandardError();
  EXPECT_EQ(greeting.GroupLeftRunning(), std::vector<pid_t>{}) << "processes of its group still ran";
}

INSTANTIATE_TEST_SUITE_P(Endings, PreviewEnd, testing::ValuesIn(kEndings), testing::PrintToStringParamName());

TEST(Previews, TwoSideBySideBothRun) {
  constexpr ScreenSize kWideScreen{1600, 500};
  x11_harness::XvfbServer server(kWideScreen.width, kWideScreen.height);
  x11_harness::XConnection x(server.display_name());
  const Rect left{20, 40, kPreviewSize.width, kPreviewSize.height};
  const Rect right{820, 40, kPreviewSize.width, kPreviewSize.height};
  const x11_harness::PlainWindow left_host(x, left, kHostColour), right_host(x, right, kHostColour);
  auto left_greeting = StartHostedGreeting(server.display_name(), {"--window-id", Hex(left_host.id())}, std::nullopt);
  auto right_greeting = StartHostedGreeting(server.display_name(), {"--window-id", Hex(right_host.id())}, std::nullopt);
  ExpectSceneRunsIn(x, left, kHostColour);
  ExpectSceneRunsIn(x, right, kHostColour);
  ExpectShowsOnlyInside(x, left_greeting.pid(), left_host.id());
  ExpectShowsOnlyInside(x, right_greeting.pid(), right_host.id());
}

}  // namespace
