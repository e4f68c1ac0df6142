// wayland_panel: a panel such as a desktop's bar, for the tests to show things above or beside. A
// layer surface on the top layer along the output's top edge, 30 pixels tall, solid red, that keeps
// those 30 pixels free of windows. It prints "shown WIDTHxHEIGHT" each time the compositor has shown
// it, and stays until killed; without a desktop, or one without layer-shell, it prints one line on
// stderr and ends with status 1.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "layer-shell-client-protocol.h"
#include "wayland/client.h"
#include "wayland/solid_surface.h"

namespace {

constexpr int kHeight = 30;
constexpr std::uint32_t kRed = 0xff0000;

struct Panel {
  wayland_harness::Client& client;
  wl_surface* surface;
  bool closed = false;
  // What went wrong in a handler, which libwayland's C code must not be thrown through.
  std::exception_ptr error = nullptr;
};

void Configure(void* data, zwlr_layer_surface_v1* layer_surface, std::uint32_t serial, std::uint32_t width,
               std::uint32_t height) {
  auto* panel = static_cast<Panel*>(data);
  zwlr_layer_surface_v1_ack_configure(layer_surface, serial);
  try {
    wayland_harness::PaintSolid(panel->client, panel->surface, static_cast<int>(width), static_cast<int>(height), kRed);
  } catch (...) {
    panel->error = std::current_exception();
  }
}

void Closed(void* data, zwlr_layer_surface_v1*) { static_cast<Panel*>(data)->closed = true; }

constexpr zwlr_layer_surface_v1_listener kLayerSurfaceListener{Configure, Closed};

void Run() {
  wayland_harness::Client client;
  if (client.compositor == nullptr || client.layer_shell == nullptr)
    throw std::runtime_error("the compositor offers no layer-shell (zwlr_layer_shell_v1)");
  Panel panel{.client = client, .surface = wl_compositor_create_surface(client.compositor)};
  zwlr_layer_surface_v1* layer_surface = zwlr_layer_shell_v1_get_layer_surface(
      client.layer_shell, panel.surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, "panel");
  zwlr_layer_surface_v1_add_listener(layer_surface, &kLayerSurfaceListener, &panel);
  zwlr_layer_surface_v1_set_anchor(layer_surface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                      ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(layer_surface, 0, kHeight);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_surface, kHeight);
  // The first commit, without a buffer, asks for the first configure.
  wl_surface_commit(panel.surface);
  while (!panel.closed) {
    client.Dispatch();
    if (panel.error) std::rethrow_exception(panel.error);
  }
  throw std::runtime_error("the compositor closed the panel");
}

}  // namespace

int main() {
  try {
    Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wayland_panel: %s\n", error.what());
    return 1;
  }
}
