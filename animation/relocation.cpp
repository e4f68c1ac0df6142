// The slow timers: the greeting jumps, the phrase changes and jumps.
#include "scene/tform1.h"

namespace {

// Room kept right of and below each item's corner, whatever its caption; never scaled.
constexpr int kGreetingMarginX = 600;
constexpr int kGreetingMarginY = 30;
constexpr int kPhraseMarginX = 900;
constexpr int kPhraseMarginY = 330;

}  // namespace

void TForm1::Timer1Timer() {
  random_.Reseed();
  Label1->SetLeft(random_.Draw(ClientWidth() - kGreetingMarginX));
  Label1->SetTop(random_.Draw(ClientHeight() - kGreetingMarginY));
}

void TForm1::Timer2Timer() {
  random_.Reseed();
  Label2->SetCaption(phrases_.Get(random_.Draw(kPhraseSlots)));
  random_.Reseed();
  Label2->SetLeft(random_.Draw(ClientWidth() - kPhraseMarginX));
  Label2->SetTop(random_.Draw(ClientHeight() - kPhraseMarginY));
}
