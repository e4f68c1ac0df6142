#pragma once

#include "display/wayland/sky_shell.h"
#include "layer-shell-client-protocol.h"

// Where on the overlay layer the sky stands, and whether it takes the keyboard there.
struct OverlayPlace {
  wl_output* output = nullptr;  // nullptr: the one the compositor chooses
  zwlr_layer_surface_v1_keyboard_interactivity keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
};

// The sky as a layer surface on the overlay layer of an output.
class OverlayLayerShell final : public SkyShell {
 public:
  OverlayLayerShell(WaylandConnection& wayland, wl_surface* surface, OverlayPlace place, SkyShellEvents events);
  ~OverlayLayerShell() override;
  OverlayLayerShell(const OverlayLayerShell&) = delete;
  OverlayLayerShell& operator=(const OverlayLayerShell&) = delete;

 private:
  static const zwlr_layer_surface_v1_listener kListener;

  SkyShellEvents events_;
  zwlr_layer_surface_v1* layer_surface_;
};
