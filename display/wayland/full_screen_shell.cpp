#include "display/wayland/full_screen_shell.h"

#include <algorithm>
#include <string>

#include "display/wayland/wayland_connection.h"
#include "scene/layout.h"

const xdg_surface_listener FullScreenShell::kSurfaceListener{
    [](void* data, xdg_surface* xdg_surface, std::uint32_t serial) {
      xdg_surface_ack_configure(xdg_surface, serial);
      auto* self = static_cast<FullScreenShell*>(data);
      // The window is the sky alone: items that move past its edges would otherwise grow it past the
      // full screen, which the compositor refuses.
      if (!self->size_.isEmpty()) xdg_surface_set_window_geometry(xdg_surface, 0, 0, self->size_.width(), self->size_.height());
      self->events_.configured(self->size_);
    },
};

// A width or height of 0 leaves it to the client: a full-screen window takes its output's, and where
// it named none, the first output is the best guess of the one the compositor puts it on.
const xdg_toplevel_listener FullScreenShell::kToplevelListener{
    [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
      auto* self = static_cast<FullScreenShell*>(data);
      self->size_ = SizeOrOutputs(std::max(0, width), std::max(0, height), self->wayland_.OutputSize(self->output_));
    },
    [](void* data, xdg_toplevel*) { static_cast<FullScreenShell*>(data)->events_.close_requested(); },
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

FullScreenShell::FullScreenShell(WaylandConnection& wayland, wl_surface* surface,
                                 std::optional<std::uint32_t> output, SkyShellEvents events)
    : wayland_(wayland),
      output_(output),
      events_(std::move(events)),
      xdg_surface_(xdg_wm_base_get_xdg_surface(wayland.wm_base(), surface)),
      toplevel_(xdg_surface_get_toplevel(xdg_surface_)) {
  xdg_surface_add_listener(xdg_surface_, &kSurfaceListener, this);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, std::string(kWindow.title).c_str());
  xdg_toplevel_set_app_id(toplevel_, DESKTOP_ID);
  xdg_toplevel_set_fullscreen(toplevel_, OutputProxy(wayland, output));
}

FullScreenShell::~FullScreenShell() {
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_surface_);
}
