#include "display/wayland/overlay_layer_shell.h"

#include "display/wayland/wayland_connection.h"

namespace {

constexpr const char* kNamespace = PROGRAM_NAME;

// An exclusive one takes the keyboard from every window, and keeps it.
zwlr_layer_surface_v1_keyboard_interactivity Interactivity(bool takes_keyboard) {
  return takes_keyboard ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
}

}  // namespace

// A width or height of 0 leaves it to the client: the sky takes its output's.
const zwlr_layer_surface_v1_listener OverlayLayerShell::kListener{
    [](void* data, zwlr_layer_surface_v1* layer_surface, std::uint32_t serial, std::uint32_t width,
       std::uint32_t height) {
      zwlr_layer_surface_v1_ack_configure(layer_surface, serial);
      auto* self = static_cast<OverlayLayerShell*>(data);
      self->wayland_.Guard(
          [&] { self->events_.configured(SizeOrOutputs(width, height, self->wayland_.OutputSize(self->output_))); });
    },
    [](void* data, zwlr_layer_surface_v1*) {
      auto* self = static_cast<OverlayLayerShell*>(data);
      self->wayland_.Guard([self] { self->events_.closed(); });
    },
};

// Anchored to all four edges with no size of its own, it takes the whole output; an exclusive zone
// of -1 puts it over the zones that panels keep for themselves too.
OverlayLayerShell::OverlayLayerShell(WaylandConnection& wayland, wl_surface* surface, ShellPlace place,
                                     SkyShellEvents events)
    : wayland_(wayland),
      output_(place.output),
      keyboard_(Interactivity(place.takes_keyboard)),
      events_(std::move(events)),
      layer_surface_(zwlr_layer_shell_v1_get_layer_surface(
          wayland.layer_shell(), surface, OutputProxy(wayland, place.output),
          ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kNamespace)) {
  zwlr_layer_surface_v1_add_listener(layer_surface_, &kListener, this);
  zwlr_layer_surface_v1_set_anchor(layer_surface_,
                                   ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_surface_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_surface_, keyboard_);
}

OverlayLayerShell::~OverlayLayerShell() { zwlr_layer_surface_v1_destroy(layer_surface_); }

void OverlayLayerShell::AskForKeyboard() { zwlr_layer_surface_v1_set_keyboard_interactivity(layer_surface_, keyboard_); }
