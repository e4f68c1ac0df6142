#pragma once

#include "display/wayland/sky_shell.h"
#include "layer-shell-client-protocol.h"

// The sky as a layer surface on the overlay layer of the output the compositor chooses.
class OverlayLayerShell final : public SkyShell {
 public:
  OverlayLayerShell(WaylandConnection& wayland, wl_surface* surface, SkyShellEvents events);
  ~OverlayLayerShell() override;
  OverlayLayerShell(const OverlayLayerShell&) = delete;
  OverlayLayerShell& operator=(const OverlayLayerShell&) = delete;

 private:
  static const zwlr_layer_surface_v1_listener kListener;

  SkyShellEvents events_;
  zwlr_layer_surface_v1* layer_surface_;
};
