#pragma once

#include <cstdint>

#include "wayland/client.h"

namespace wayland_harness {

// Fills `surface` with one opaque colour (0xRRGGBB), `width` × `height` pixels, and commits it.
// Once the compositor has shown that picture, it prints "shown WIDTHxHEIGHT" on stdout, for a test
// to wait on. Throws std::runtime_error when the picture's memory cannot be had.
void PaintSolid(Client& client, wl_surface* surface, int width, int height, std::uint32_t colour);

}  // namespace wayland_harness
