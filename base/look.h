#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How an item looks: its font and its colour, as every display draws them.

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Two colours belong to the desktop rather than to the greeting: its text colour and its dark
// shadow colour. A display asks its desktop for them and falls back on `fixed`.
enum class DesktopColour { kNone, kText, kShadow };

struct Colour {
  DesktopColour desktop;
  Rgb fixed;
};

inline constexpr Colour Fixed(Rgb rgb) { return {DesktopColour::kNone, rgb}; }

// The colour to draw in on `background`: the desktop's, where the desktop offers one that stays
// clearly readable there, else the fixed one. A dark desktop theme's near-white text would be pale
// on a light window.
Rgb Pick(const Colour& colour, std::optional<Rgb> from_desktop, Rgb background);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as the web's
// accessibility guidelines define it.
double ContrastRatio(Rgb a, Rgb b);

// Graphics that must stay readable keep at least this contrast with what lies behind them.
inline constexpr double kLeastReadableContrast = 3.0;

struct Font {
  std::string_view name;
  int height;  // character height in pixels: the cell less its internal leading
  bool bold;
};
