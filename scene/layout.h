#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "site_domain.h"

// The window and its ten text items as they are created, before start-up moves anything.
// Positions, sizes and font heights are pixels; nothing is scaled for the screen's density.

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Two colours belong to the desktop, not to the layout: the display takes them from the platform's
// palette, and uses `rgb` where the palette offers nothing usable.
enum class SystemColour { kNone, kWindowText, k3DDkShadow };

struct Colour {
  SystemColour system;
  Rgb rgb;
};

inline constexpr Colour clSkyBlue{SystemColour::kNone, {166, 202, 240}};
inline constexpr Colour clGray{SystemColour::kNone, {128, 128, 128}};
inline constexpr Colour clCream{SystemColour::kNone, {255, 251, 240}};
inline constexpr Colour clWhite{SystemColour::kNone, {255, 255, 255}};
inline constexpr Colour clWindowText{SystemColour::kWindowText, {0, 0, 0}};
inline constexpr Colour cl3DDkShadow{SystemColour::k3DDkShadow, {105, 105, 105}};

struct Font {
  std::string_view name;
  int height;  // character height: the cell less its internal leading
  bool bold;
};

struct ItemLayout {
  std::string_view name;
  int left, top;
  std::string_view caption;
  Font font;
  Colour colour;
};

struct FormLayout {
  std::string_view caption;  // never drawn: the window has no title bar
  int left, top, client_width, client_height;
  Colour colour;
};

// The window is as it is loaded, before start-up maximizes it. Nothing is drawn in a colour-key
// colour, so the window is opaque everywhere and needs no see-through colour.
inline constexpr FormLayout kForm{"Form1", 162, 87, 1196, 567, clSkyBlue};

inline constexpr Font kSnowFont{"Arial", 15, true};

// Bottom to top: where boxes overlap, a later item covers an earlier one.
inline constexpr std::array<ItemLayout, 10> kItems{{
    {"Label1", 256, 32, "С Новым Годом на " SITE_DOMAIN "!", {"MS Sans Serif", 29, false}, clWindowText},
    {"Label2", 192, 232, " ", {"MS Sans Serif", 13, false}, clGray},
    {"Label3", 0, 0, "00:00:00", {"MS Sans Serif", 41, false}, clCream},
    {"Label4", 160, 96, "снег", kSnowFont, clWhite},
    {"Label5", 760, 88, "ещё снег", kSnowFont, clWhite},
    {"Label6", 432, 144, "мало нынче снега", kSnowFont, clWhite},
    {"Label7", 128, 264, "снежинка", kSnowFont, clWhite},
    {"Label8", 856, 16, "снежок", kSnowFont, clWhite},
    {"Label9", 360, 248, "snow", kSnowFont, clWhite},
    {"Label10", 0, 0, "R", {"Arial", 13, true}, cl3DDkShadow},
}};
