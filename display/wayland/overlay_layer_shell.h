#pragma once

#include <cstdint>
#include <optional>

#include "display/wayland/sky_shell.h"
#include "layer-shell-client-protocol.h"

// The sky as a layer surface on the overlay layer of an output.
class OverlayLayerShell final : public SkyShell {
 public:
  OverlayLayerShell(WaylandConnection& wayland, wl_surface* surface, ShellPlace place, SkyShellEvents events);
  ~OverlayLayerShell() override;
  OverlayLayerShell(const OverlayLayerShell&) = delete;
  OverlayLayerShell& operator=(const OverlayLayerShell&) = delete;

  // Asks for the keyboard as placed once more, with the sky's next commit. sway hands the keyboard
  // to a layer surface as it arranges the layers, which a change of their state makes it do, and
  // not when the surface that had it goes with its output.
  void AskForKeyboard() override;

 private:
  static const zwlr_layer_surface_v1_listener kListener;

  WaylandConnection& wayland_;
  std::optional<std::uint32_t> output_;
  zwlr_layer_surface_v1_keyboard_interactivity keyboard_;
  SkyShellEvents events_;
  zwlr_layer_surface_v1* layer_surface_;
};
