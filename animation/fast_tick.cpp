// The fast tick: clock, snowfall, rim crawler. It never reseeds; its draws continue the sequence
// the slow timers left.
#include <array>

#include "animation/rim_crawler.h"
#include "scene/tform1.h"

namespace {

struct SnowWord {
  Item* const TForm1::*item;
  int step;                 // pixels per tick
  int reentry_top;          // the lowest Top it comes back in at; draw(kReentryTopRange) is added
  int reentry_left_margin;  // its Left comes back in at draw(ClientWidth − this)
};

// A word falls while its Top is above ClientHeight − kSnowFloor.
constexpr int kSnowFloor = 20;
constexpr int kReentryTopRange = 100;

constexpr std::array<SnowWord, 6> kSnowWords{{
    {&TForm1::Label4, 3, -200, 100},
    {&TForm1::Label5, 1, -200, 100},
    {&TForm1::Label6, 2, -200, 100},
    {&TForm1::Label7, 5, -200, 100},
    {&TForm1::Label8, 3, -200, 100},
    {&TForm1::Label9, 2, -100, 150},
}};

}  // namespace

void TForm1::Timer3Timer() {
  Label3->SetCaption(clock_.TimeText());
  for (const SnowWord& word : kSnowWords) {
    Item& item = *(this->*word.item);
    if (item.Top() < ClientHeight() - kSnowFloor) {
      item.SetTop(item.Top() + word.step);
    } else {
      item.SetTop(random_.Draw(kReentryTopRange) + word.reentry_top);
      item.SetLeft(random_.Draw(ClientWidth() - word.reentry_left_margin));
    }
  }
  CrawlRim(*Label10, window_);
}
