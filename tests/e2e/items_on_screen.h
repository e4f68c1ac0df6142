#pragma once

#include "x11/image.h"

// How the text items show on the screen.

// Each item is told apart by a colour no other item uses. Text is anti-aliased, so the tests look
// for the solid core of its strokes; the edges blend into the sky blue behind.

bool IsSkyBlue(x11_harness::Rgb colour);      // the window and every item's box
bool IsGreetingInk(x11_harness::Rgb colour);  // black
bool IsPhraseInk(x11_harness::Rgb colour);    // mid grey
bool IsClockInk(x11_harness::Rgb colour);     // cream
bool IsSnowInk(x11_harness::Rgb colour);      // white
bool IsCrawlerInk(x11_harness::Rgb colour);   // dark grey

// Where the 41-pixel clock stands, in the top-left corner.
inline constexpr x11_harness::Rect kClockCorner{0, 0, 170, 50};

// The top-left corner of a text's ink lies a little right of and below its box's, by the glyphs'
// side bearing and the room above capitals.
inline constexpr int kInkOffsetX = 5, kInkOffsetY = 10;
