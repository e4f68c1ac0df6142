#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "greeting_session.h"
#include "x11/image.h"
#include "x11/pixel_search.h"
#include "x11/screenshot.h"

// Where moving items show, from several frames: in any one frame another item may hide them.

// The box round the ink `test` finds, over a few frames a little apart, each taken by `look`:
// falling snow may hide part of a text in one frame, but not in all of them. Nullopt if no frame
// shows any.
std::optional<x11_harness::Rect> InkBox(const x11_harness::ScreenLook& look, const x11_harness::PixelTest& test);
// The same over the session's whole screen.
std::optional<x11_harness::Rect> InkBox(GreetingSession& session, const x11_harness::PixelTest& test);
// Where that ink begins.
std::optional<x11_harness::Point> InkCorner(GreetingSession& session, const x11_harness::PixelTest& test);

// A frame that shows the whole of an item's ink, as no other item lies near it.
struct WholeInk {
  x11_harness::Image shot;
  x11_harness::Rect box;  // round the item's ink
  // The frame was taken between these wall-clock times.
  std::chrono::system_clock::time_point earliest, latest;
};

// The layout's own density, at which the greeting's boxes are as designed; a denser screen scales them.
inline constexpr int kLayoutDpi = 96;

// The first such frame of the greeting or of the clock within `timeout`; nullopt if none comes. The
// greeting's is judged with its boxes at the screen's density `dpi`.
std::optional<WholeInk> WaitForWholeGreeting(GreetingSession& session, std::chrono::milliseconds timeout,
                                             int dpi = kLayoutDpi);
// The same in what `look` shows of a screen of the size `screen`.
std::optional<WholeInk> WaitForWholeGreeting(const x11_harness::ScreenLook& look, const x11_harness::Rect& screen,
                                             std::chrono::milliseconds timeout, int dpi);
std::optional<WholeInk> WaitForWholeClock(GreetingSession& session, std::chrono::milliseconds timeout);
// The clock's, in what `look` shows of a scene whose top-left corner is the screen's.
std::optional<WholeInk> WaitForWholeClock(const x11_harness::ScreenLook& look, std::chrono::milliseconds timeout);

// The crawler's ink in what `look` shows, and when it was seen: halfway through the look, which
// must be short. Nullopt while the crawler is out of view there.
struct CrawlerSighting {
  x11_harness::Rect box;
  std::chrono::steady_clock::time_point at;
};
std::optional<CrawlerSighting> SightCrawler(const x11_harness::ScreenLook& look);
// In `strip`, a few rows along the top edge, which a thin strip keeps short.
std::optional<CrawlerSighting> SightCrawler(GreetingSession& session, const x11_harness::Rect& strip);

// The crawler's pace along an edge, in pixels a second: one step each fast tick, a hundred a second.
// Timed over three seconds, a busy machine that delays a few ticks stays above the fewest, while a
// tick rounded up to a coarse system timer's 15.6 ms, 64 a second, does not.
inline constexpr double kFewestCrawlerPixelsASecond = 80, kMostCrawlerPixelsASecond = 120;
inline constexpr std::chrono::milliseconds kCrawlerPaceInterval{3000};
// The pace from one sighting to a later one, in pixels a second.
double CrawlerPace(const CrawlerSighting& first, const CrawlerSighting& last);
// Expects the crawler that `look` shows to keep that pace along the top edge, timed over
// kCrawlerPaceInterval, and prints the pace seen `where`.
void ExpectCrawlerKeepsPace(const x11_harness::ScreenLook& look, const std::string& where);

// Expects the crawler that `look` shows to go on round the rim, wherever on it it is: seen a
// second apart, it stands elsewhere. `when` says when, in a failure.
void ExpectCrawlerMoves(const x11_harness::ScreenLook& look, const std::string& when);

// The snow words that come into view at the top of the screen during `period`, once each: the box
// round each one's ink in the top rows. The screen must not change size meanwhile.
std::vector<x11_harness::Rect> SnowEntries(GreetingSession& session, std::chrono::milliseconds period);
