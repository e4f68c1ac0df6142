#include "scene/scale.h"

#include <algorithm>
#include <cmath>

namespace {

// A line of text is at most this many times its font height tall, in the faces the greeting asks
// for (Liberation Sans and DejaVu Sans stand in for Arial and MS Sans Serif). The greeting's room at
// full size is a little less than its line, which matters only in the small.
constexpr double kLineHeightPerFontHeight = 1.25;
// A text grows towards the legible height only while its jump keeps this share of the window free.
constexpr double kJumpShare = 0.5;

static_assert(kLegibleFontHeight <= kItems[kGreeting].font.height && kLegibleFontHeight <= kItems[kPhrase].font.height,
              "growing for legibility never makes a text larger than at full size");

// The window's fraction of its screen, or 1 where the window is no preview.
double PreviewFraction(Extent window, Extent screen) {
  if (screen.width <= 0 || screen.height <= 0) return 1;
  return std::min({1.0, static_cast<double>(window.width) / screen.width,
                   static_cast<double>(window.height) / screen.height});
}

int Rounded(double pixels) { return static_cast<int>(std::lround(pixels)); }
int RoundedUp(double pixels) { return static_cast<int>(std::ceil(pixels)); }

// A jump's room grows and shrinks with its text, whose full-size font is `full_height` at
// kLayoutDpi, and is never less tall than the text's line.
Room RoomFor(Room full_size, int full_height, int font_height) {
  const double grown = static_cast<double>(font_height) / full_height;
  return {RoundedUp(full_size.right * grown),
          std::max(RoundedUp(full_size.bottom * grown), RoundedUp(font_height * kLineHeightPerFontHeight))};
}

// The font height, in device pixels, of a text that jumps with `room` at full size: the fraction's,
// grown towards the legible height as far as half the window allows.
double JumpingFontHeight(int full_height, Room room, double density, double fraction, Extent window) {
  const double fits = full_height * kJumpShare *
                      std::min(static_cast<double>(window.width) / room.right,
                               static_cast<double>(window.height) / room.bottom);
  return std::max(full_height * density * fraction, std::min(kLegibleFontHeight * density, fits));
}

}  // namespace

SceneScale SceneScale::FullSize(int dpi) {
  SceneScale scale;
  for (std::size_t i = 0; i < kItemCount; ++i) scale.items_[i] = ScaledFor(kItems[i], dpi);
  return scale;
}

SceneScale SceneScale::InWindow(int dpi, Extent window, Extent screen) {
  const double fraction = PreviewFraction(window, screen);
  if (fraction >= 1) return FullSize(dpi);
  const double density = static_cast<double>(dpi) / kLayoutDpi;
  const double places = density * fraction;
  const auto font_height = [](double height) { return std::max(Rounded(height), kSmallestFontHeight); };
  SceneScale scale;
  for (std::size_t i = 0; i < kItemCount; ++i) {
    const ItemLayout& full_size = kItems[i];
    ItemLayout& shown = scale.items_[i] = full_size;
    shown.left = Rounded(full_size.left * places);
    shown.top = Rounded(full_size.top * places);
    shown.font.height = font_height(full_size.font.height * places);
  }
  const auto jumping = [&](std::size_t index, Room room) {
    const int full_height = kItems[index].font.height;
    const int height = font_height(JumpingFontHeight(full_height, room, density, fraction, window));
    scale.items_[index].font.height = height;
    return RoomFor(room, full_height, height);
  };
  scale.jumps_.greeting = jumping(kGreeting, kGreetingRoom);
  scale.jumps_.phrase = jumping(kPhrase, kPhraseRoom);
  scale.jumps_.first_place = {window.width - scale.jumps_.greeting.right, window.height - scale.jumps_.greeting.bottom};
  return scale;
}
