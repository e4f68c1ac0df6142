#pragma once

#include <array>

#include "base/clock.h"
#include "base/item.h"
#include "base/random_source.h"
#include "base/window.h"
#include "scene/layout.h"
#include "scene/phrase_table.h"
#include "scene/scale.h"

// The greeting's scene: which item is which, and what start-up, a click on the background and the
// three timers do with them. It owns no platform objects: a display hands it the window, the items
// in the order of kItems, the clock and the random source, and calls it; in a preview, also the
// jumps of the scene's scale (scene/scale.h).
class Scene {
 public:
  using Items = std::array<Item*, kItemCount>;

  Scene(Window& window, const Items& items, Clock& clock, RandomSource& random, const Jumps& jumps = kFullSizeJumps);

  // Once, after the items exist and before the window is shown.
  void StartUp();
  // A left click on the window where no item is.
  void BackgroundClick();

  // The three timers: every 3 s, every 6 s, every 10 ms.
  void JumpGreeting();
  void ShowNextPhrase();
  void FastTick();

 private:
  Item& greeting_;
  Item& phrase_;
  Item& clock_face_;
  std::array<Item*, kSnowWords> snow_words_;
  Item& crawler_;
  Window& window_;
  Clock& clock_;
  RandomSource& random_;
  const Jumps jumps_;
  PhraseTable phrases_;
};
