#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/look.h"
#include "motion/snowfall.h"
#include "site_domain.h"

// The window and its ten text items as they are created, before start-up moves anything.
// Positions, sizes and font heights are pixels at kLayoutDpi; ScaledFor turns them into device
// pixels on a denser screen.

inline constexpr Colour kSkyBlue = Fixed({166, 202, 240});
inline constexpr Colour kGrey = Fixed({128, 128, 128});
inline constexpr Colour kCream = Fixed({255, 251, 240});
inline constexpr Colour kWhite = Fixed({255, 255, 255});
inline constexpr Colour kDesktopText{DesktopColour::kText, {0, 0, 0}};
inline constexpr Colour kDesktopShadow{DesktopColour::kShadow, {105, 105, 105}};

struct WindowLayout {
  std::string_view title;  // never drawn, as the window has no title bar; task switchers list it
  int left, top, width, height;
  Colour colour;
};

// The window as it is created, before start-up makes it fill the screen. Nothing is ever drawn in
// a colour-key colour, so the window is opaque everywhere and needs no see-through colour.
inline constexpr WindowLayout kWindow{"New Year Greeting", 162, 87, 1196, 567, kSkyBlue};

struct ItemLayout {
  std::string_view name;
  int left, top;
  std::string_view caption;
  Font font;
  Colour colour;
};

// Which item is which in kItems.
inline constexpr std::size_t kGreeting = 0, kPhrase = 1, kClock = 2, kFirstSnowWord = 3,
                             kCrawler = kFirstSnowWord + kSnowWords, kItemCount = kCrawler + 1;

inline constexpr Font kSnowFont{"Arial", 15, true};

// Bottom to top: where boxes overlap, a later item covers an earlier one.
inline constexpr std::array<ItemLayout, kItemCount> kItems{{
    {"greeting", 256, 32, "С Новым Годом на " SITE_DOMAIN "!", {"MS Sans Serif", 29, false}, kDesktopText},
    {"phrase", 192, 232, " ", {"MS Sans Serif", 13, false}, kGrey},
    {"clock", 0, 0, "00:00:00", {"MS Sans Serif", 41, false}, kCream},
    {"snow word 1", 160, 96, "снег", kSnowFont, kWhite},
    {"snow word 2", 760, 88, "ещё снег", kSnowFont, kWhite},
    {"snow word 3", 432, 144, "мало нынче снега", kSnowFont, kWhite},
    {"snow word 4", 128, 264, "снежинка", kSnowFont, kWhite},
    {"snow word 5", 856, 16, "снежок", kSnowFont, kWhite},
    {"snow word 6", 360, 248, "snow", kSnowFont, kWhite},
    {"crawler", 0, 0, "R", {"Arial", 13, true}, kDesktopShadow},
}};

// The layout follows the screen's pixel density: on a screen of `dpi` dots per inch, positions,
// sizes and font heights grow by dpi / kLayoutDpi. The motion rules' rooms, steps, floor and inset
// are device pixels and never scale, nor do the greeting's first-place ranges, except in a preview
// (scene/scale.h).
inline constexpr int kLayoutDpi = 96;
ItemLayout ScaledFor(const ItemLayout& item, int dpi);
WindowLayout ScaledFor(const WindowLayout& window, int dpi);
