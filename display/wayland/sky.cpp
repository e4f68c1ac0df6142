#include "display/wayland/sky.h"

#include <algorithm>

#include "display/qt/look.h"
#include "display/wayland/wayland_connection.h"
#include "scene/layout.h"

// Where the compositor sends fractional scales, they come by themselves; elsewhere the sky takes the
// integer scale of the output it went onto.
const wl_surface_listener Sky::kSurfaceListener{
    [](void* data, wl_surface*, wl_output* output) {
      auto* self = static_cast<Sky*>(data);
      self->output_ = self->wayland_.OutputName(output);
      self->entered_ = true;
      self->FollowOutputScale();
    },
    [](void* data, wl_surface*, wl_output* output) {
      auto* self = static_cast<Sky*>(data);
      if (self->output_ == self->wayland_.OutputName(output)) self->output_ = std::nullopt;
    },
};

const wp_fractional_scale_v1_listener Sky::kFractionalScaleListener{
    [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
      static_cast<Sky*>(data)->rescaled_(static_cast<int>(scale));
    },
};

// Committed without a buffer, so that the shell configures it; nothing shows before that.
Sky::Sky(WaylandConnection& wayland, const SkyRole& role, SkyShellEvents events, std::function<void(int)> rescaled)
    : wayland_(wayland),
      rescaled_(std::move(rescaled)),
      surface_(wl_compositor_create_surface(wayland.compositor())),
      viewport_(wp_viewporter_get_viewport(wayland.viewporter(), surface_)),
      pixel_(wayland.shm(), {3, 3}) {
  // The middle pixel alone is stretched: a compositor that filters as it scales then blends sky with
  // sky at the edges, rather than with the nothing beyond a one-pixel buffer.
  pixel_.image().fill(ToQColor(kWindow.colour));
  wp_viewport_set_source(viewport_, wl_fixed_from_int(1), wl_fixed_from_int(1), wl_fixed_from_int(1),
                         wl_fixed_from_int(1));
  wl_surface_add_listener(surface_, &kSurfaceListener, this);
  if (wayland.fractional_scale() != nullptr) {
    fractional_scale_ = wp_fractional_scale_manager_v1_get_fractional_scale(wayland.fractional_scale(), surface_);
    wp_fractional_scale_v1_add_listener(fractional_scale_, &kFractionalScaleListener, this);
  }
  shell_ = role(surface_, std::move(events));
  wl_surface_commit(surface_);
}

Sky::~Sky() {
  shell_.reset();
  if (fractional_scale_ != nullptr) wp_fractional_scale_v1_destroy(fractional_scale_);
  wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

void Sky::FollowOutputScale() {
  if (fractional_scale_ != nullptr || !output_) return;
  if (const WaylandOutput* known = wayland_.Output(*output_)) rescaled_(known->scale * 120);
}

bool Sky::Stranded() const { return entered_ && (!output_ || wayland_.Output(*output_) == nullptr); }

void Sky::Cover(QSize size) {
  wp_viewport_set_destination(viewport_, std::max(1, size.width()), std::max(1, size.height()));
  if (attached_) return;
  wl_surface_attach(surface_, pixel_.buffer(), 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, 3, 3);
  attached_ = true;
}
