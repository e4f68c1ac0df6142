#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "x11/image.h"

// How the text items show on the screen.

// The greeting, the phrase, the clock, six snow words and the crawler. Where the X server
// composites the greeting, each is a window of its own inside the greeting's.
inline constexpr std::size_t kItemWindows = 10;

// Each item is told apart by a colour no other item uses. Text is anti-aliased, so the tests look
// for the solid core of its strokes; the edges blend into the sky blue behind.

inline constexpr x11_harness::Rgb kSkyBlue{166, 202, 240};
inline constexpr x11_harness::Rgb kCream{255, 251, 240};

bool IsSkyBlue(x11_harness::Rgb colour);      // the window and every item's box
bool IsGreetingInk(x11_harness::Rgb colour);  // black
bool IsPhraseInk(x11_harness::Rgb colour);    // mid grey
bool IsClockInk(x11_harness::Rgb colour);     // cream
bool IsSnowInk(x11_harness::Rgb colour);      // white
bool IsCrawlerInk(x11_harness::Rgb colour);   // dark grey

// Expects `shot` to be sky blue almost everywhere and along every edge: the window covers the whole
// screen, and moving items leave nothing behind.
void ExpectSkyBlueEdgeToEdge(const x11_harness::Image& shot);
// The same as a question: true where every one of those expectations holds.
bool IsSkyBlueEdgeToEdge(const x11_harness::Image& shot);

// The box round each snow word's ink in `shot`, one a word, however many show.
std::vector<x11_harness::Rect> SnowWords(const x11_harness::Image& shot);

// The box round the crawler's ink in `shot`; nullopt where it does not show.
std::optional<x11_harness::Rect> Crawler(const x11_harness::Image& shot);

// Where the 41-pixel clock stands, in the top-left corner.
inline constexpr x11_harness::Rect kClockCorner{0, 0, 170, 50};
// Where it stands when it shows a longer time than "13:05:07", such as "01:05:07 PM".
inline constexpr x11_harness::Rect kLongClockCorner{0, 0, 600, 50};

// Whether any of the clock shows in its corner, as it does once the window has drawn.
bool ClockDrawn(const x11_harness::Image& shot);

// Whether the greeting shows over the whole of `shot`: sky blue nearly everywhere, the clock and
// the crawler drawn.
bool GreetingAllOver(const x11_harness::Image& shot);
// The same, with every edge sky blue too: nothing of the desktop shows along the edges.
bool GreetingAllOverEdgeToEdge(const x11_harness::Image& shot);

// The phrase item starts as a blank box that shows no ink, yet hides what lies below it.
inline constexpr x11_harness::Rect kBlankPhraseBox{192, 232, 20, 30};

// Each item is drawn above the ones before it; these find the ink of the items above the greeting
// and above the clock.
bool IsInkAboveGreeting(x11_harness::Rgb colour);
bool IsInkAboveClock(x11_harness::Rgb colour);

// The top-left corner of a text's ink lies a little right of and below its box's, by the glyphs'
// side bearing and the room above capitals.
inline constexpr int kInkOffsetX = 5, kInkOffsetY = 10;
// The phrase's 13-pixel strokes are so thin that a round first letter, as in "салгут …" or "о, 104 …",
// shows no pixel of the full grey: its ink as seen here may begin only at the next glyph, up to 16
// pixels right of its Left.
inline constexpr int kPhraseInkOffsetX = 20;

// The rightmost column where the ink of the greeting or the phrase can begin, for an item whose ink
// begins at most at `latest_ink_left` on a bare background and at row `ink_top` in `shot`. The clock stands above
// both; where it hides an item's beginning, the item's ink shows from the clock's right edge on.
int LatestInkLeft(const x11_harness::Image& shot, int ink_top, int latest_ink_left);
