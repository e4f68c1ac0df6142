#pragma once

#include <cstdint>

#include "base/clock.h"

// The program's one pseudo-random generator. Every handler shares it: draws that no reseed precedes
// continue the sequence the last draw left, whichever handler made it.
class RandomSource {
 public:
  explicit RandomSource(Clock& clock) : clock_(clock) {}

  // Restarts the sequence from the clock's high-resolution counter.
  void Reseed() { state_ = clock_.Counter(); }

  // Advances the sequence and yields a number spread evenly over 0 … n − 1. An empty or negative
  // range yields 0, so an item whose margin exceeds a small screen is placed at the edge.
  int Draw(int n);

 private:
  std::uint32_t Next();

  Clock& clock_;
  std::uint32_t state_ = 0;
};
