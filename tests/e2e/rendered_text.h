#pragma once

#include <string>
#include <string_view>

#include "items_on_screen.h"
#include "x11/image.h"
#include "x11/pixel_search.h"

// Texts as the greeting should show them, drawn by Qt in the test's own process. Qt rasterises text
// the same way on every platform, so with the same fonts the pixels match the greeting's window on
// the X server exactly. Needs a QGuiApplication.

struct TextLook {
  const char* family;
  int pixel_size;  // character height, as the greeting sets it
  x11_harness::Rgb colour;
};

// The fonts the greeting is meant to show its greeting and its clock in.
inline constexpr TextLook kGreetingLook{"Liberation Sans", 29, {0, 0, 0}};
inline constexpr TextLook kClockLook{"Liberation Sans", 41, kCream};

// The greeting as a build for the site `domain` shows it, in UTF-8.
std::string GreetingFor(std::string_view domain);

// `text` (UTF-8) drawn in `look` on the window's sky blue, with room all round it.
x11_harness::Image RenderText(const std::string& text, const TextLook& look);

// Whether the ink `ink` finds in `box` of `shot` is, pixel for pixel, the ink it finds in `text`
// drawn in `look`.
bool ShowsText(const x11_harness::Image& shot, const x11_harness::Rect& box, const x11_harness::PixelTest& ink,
               const std::string& text, const TextLook& look);
