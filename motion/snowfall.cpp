/*
 * Moves a word down by its step, or redraws its place once it is low enough.
 */
#include "motion/snowfall.h"

namespace {

constexpr int kReentryTopRange = 100;

}  // namespace

void FallOrComeBack(Item& word, const Fall& fall, const Window& window, RandomSource& random) {
  if (word.Top() < window.Height() - kSnowFloor) {
    word.SetTop(word.Top() + fall.step);
    return;
  }
  // With a reentry_top of -200 the new Top lies from -200 to -101.
  word.SetTop(random.Draw(kReentryTopRange) + fall.reentry_top);
  word.SetLeft(random.Draw(window.Width() - fall.reentry_room));
}
