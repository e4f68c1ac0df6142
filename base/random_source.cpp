#include "base/random_source.h"

// A full-period 32-bit linear congruential generator: every state comes once per 2^32 steps.
std::uint32_t RandomSource::Next() {
  constexpr std::uint32_t kMultiplier = 134775813;
  constexpr std::uint32_t kIncrement = 1;
  state_ = state_ * kMultiplier + kIncrement;
  return state_;
}

// Scales the output onto the range by its high bits (the generator's strong ones) and rejects the
// few outputs that would make some results likelier than others.
int RandomSource::Draw(int n) {
  const std::uint32_t output = Next();
  if (n <= 0) return 0;
  const auto range = static_cast<std::uint32_t>(n);
  const std::uint32_t unfair_below = (0u - range) % range;
  std::uint64_t scaled = std::uint64_t{output} * range;
  while (static_cast<std::uint32_t>(scaled) < unfair_below) scaled = std::uint64_t{Next()} * range;
  return static_cast<int>(scaled >> 32);
}
