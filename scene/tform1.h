#pragma once

#include <array>

#include "scene/clock.h"
#include "scene/item.h"
#include "scene/phrase_table.h"
#include "scene/random_source.h"
#include "scene/window.h"

// The greeting's window and its handlers. It owns no platform objects: the display hands it the
// window, the ten items in layout order, the clocks and the random source, and calls the handlers.
class TForm1 {
 public:
  using Items = std::array<Item*, 10>;

  TForm1(Window& window, const Items& items, Clock& clock, RandomSource& random);

  Item* const Label1;   // greeting
  Item* const Label2;   // phrase
  Item* const Label3;   // clock
  Item* const Label4;   // snow words, Label4 … Label9
  Item* const Label5;
  Item* const Label6;
  Item* const Label7;
  Item* const Label8;
  Item* const Label9;
  Item* const Label10;  // rim crawler

  // Start-up and exit (tform1.cpp).
  void FormCreate();
  void FormClick();

  // The timer handlers (animation/).
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();

  int ClientWidth() const { return window_.ClientWidth(); }
  int ClientHeight() const { return window_.ClientHeight(); }

 private:
  Window& window_;
  Clock& clock_;
  RandomSource& random_;
  PhraseTable phrases_;
};
