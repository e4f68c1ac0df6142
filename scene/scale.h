#pragma once

#include <array>
#include <cstddef>

#include "motion/jump.h"
#include "scene/layout.h"

// How large the scene shows in its window: at full size, or in miniature in a preview.
//
// A preview is a host's window smaller than the screen (the monitor) it shows on, in width or in
// height: a settings dialog's preview. A window that covers its monitor, as each of xscreensaver's
// windows covers one, is no preview, and the scene there is exactly the full-size one.
//
// In a preview the scene shows as it would on that screen, shrunk by the preview's fraction of it,
// min(width / screen width, height / screen height), so that the whole of it fits:
// - the items' places and font heights scale by the fraction, on top of the screen's density;
// - the greeting and the phrase keep a legible height where the window allows it: they grow back
//   towards kLegibleFontHeight while their jump still keeps half the window to move in;
// - the jumps' rooms, the space they keep for their text, scale with their text, and so stay as
//   large as the text's box, as they are on a screen: the text jumps within the window;
// - the greeting's first place is drawn as its jump is, from the window it has, so it starts
//   inside (the fixed ranges are for a window that does not fill its screen yet);
// - the snow's steps, floor and re-entry margins and the crawler's step and inset stay device
//   pixels, as everywhere: the crawler goes round the preview's rim.
// A host's window that changes size later keeps the scale it started with.

struct Extent {
  int width, height;
};

// Where the greeting first stands, and the room each jump keeps right of and below its corner.
struct Jumps {
  Extent first_place;  // the greeting's first Left and Top come from 0 … these − 1
  Room greeting, phrase;
};

inline constexpr Jumps kFullSizeJumps{{1000, 700}, kGreetingRoom, kPhraseRoom};

// A text in a preview is not made larger than this for legibility, in pixels at kLayoutDpi ...
inline constexpr int kLegibleFontHeight = 12;
// No text is smaller than this many device pixels, where the fraction alone would leave nothing to
// draw: a font of no height is a default size to Windows.
inline constexpr int kSmallestFontHeight = 2;

class SceneScale {
 public:
  // The full-size scene on a screen of `dpi` dots per inch: the layout ScaledFor gives, and
  // kFullSizeJumps.
  static SceneScale FullSize(int dpi);
  // The scene in a host's window of `window` on a screen of `screen` at `dpi`: full size unless the
  // window is a preview.
  static SceneScale InWindow(int dpi, Extent window, Extent screen);

  const ItemLayout& item(std::size_t index) const { return items_[index]; }
  const Jumps& jumps() const { return jumps_; }

 private:
  SceneScale() = default;

  std::array<ItemLayout, kItemCount> items_;
  Jumps jumps_ = kFullSizeJumps;
};
