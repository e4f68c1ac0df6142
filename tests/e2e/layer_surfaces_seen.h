#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// What a Wayland client's own log (WAYLAND_DEBUG=client) shows of its outputs and of its layer
// surfaces, each known by the registry name of the output: the outputs it was told of and not told
// are gone, and for each layer surface it asked for and has not destroyed, the output it asked for
// it on. Both are sorted, so that a screensaver that covers every output once shows the same list
// twice.
struct LayerSurfacesSeen {
  std::vector<std::uint32_t> outputs;
  std::vector<std::uint32_t> layer_surfaces_on;
};

LayerSurfacesSeen ReadLayerSurfaces(std::string_view log);
