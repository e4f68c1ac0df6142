#include "display/wayland/sky_shell.h"

#include "display/wayland/full_screen_shell.h"
#include "display/wayland/overlay_layer_shell.h"
#include "display/wayland/wayland_connection.h"

// The room follows what the compositor offers, not which compositor it is.
std::unique_ptr<SkyShell> MakeSkyShell(WaylandConnection& wayland, wl_surface* surface, ShellPlace place,
                                       SkyShellEvents events) {
  if (wayland.OffersLayerShell()) return std::make_unique<OverlayLayerShell>(wayland, surface, place, std::move(events));
  return std::make_unique<FullScreenShell>(wayland, surface, place.output, std::move(events));
}

// The room names only outputs it knows at that moment.
wl_output* OutputProxy(const WaylandConnection& wayland, std::optional<std::uint32_t> name) {
  const WaylandOutput* known = name ? wayland.Output(*name) : nullptr;
  return known != nullptr ? known->output : nullptr;
}

// Each side falls back on its own: 0 x 40 on an output of 1920 x 1080 gives 1920 x 40.
QSize SizeOrOutputs(std::uint32_t width, std::uint32_t height, QSize output) {
  return QSize(width > 0 ? static_cast<int>(width) : output.width(), height > 0 ? static_cast<int>(height) : output.height());
}
