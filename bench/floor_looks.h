#pragma once

#include <array>
#include <cstdint>

#include "scene/layout.h"

// What both floors show in place of the greeting: the sky's colour and a solid white box per item,
// sized as the greeting's boxes are at 96 dpi.

inline constexpr std::uint32_t kFloorSkyColour = 0xa6caf0, kFloorBoxColour = 0xffffff;

struct BoxSize {
  std::uint16_t width, height;
};

// In the order of kItems.
inline constexpr std::array<BoxSize, kItemCount> kBoxSizes{
    {{428, 32}, {4, 15}, {160, 46}, {32, 17}, {66, 17}, {135, 17}, {71, 17}, {53, 17}, {39, 17}, {10, 15}}};
