/*
 * Picks the shell for the greeting's own sky and fills in the sizes a configure leaves open.
 */
#include "display/wayland/sky_shell.h"

#include "display/wayland/full_screen_shell.h"
#include "display/wayland/overlay_layer_shell.h"
#include "display/wayland/wayland_connection.h"

// The room follows what the compositor offers, not which compositor it is.
std::unique_ptr<SkyShell> MakeSkyShell(WaylandConnection& wayland, wl_surface* surface, SkyShellEvents events) {
  if (wayland.OffersLayerShell())
    return std::make_unique<OverlayLayerShell>(wayland, surface, OverlayPlace{}, std::move(events));
  return std::make_unique<FullScreenShell>(wayland, surface, std::move(events));
}

// Each side falls back on its own: 0 x 40 on an output of 1920 x 1080 gives 1920 x 40.
QSize SizeOrOutputs(std::uint32_t width, std::uint32_t height, QSize output) {
  return QSize(width > 0 ? static_cast<int>(width) : output.width(), height > 0 ? static_cast<int>(height) : output.height());
}
