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
      self->wayland_.Guard([self] { self->FollowOutputScale(); });
    },
    [](void* data, wl_surface*, wl_output* output) {
      auto* self = static_cast<Sky*>(data);
      if (self->output_ == self->wayland_.OutputName(output)) self->output_ = std::nullopt;
    },
};

const wp_fractional_scale_v1_listener Sky::kFractionalScaleListener{
    [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
      auto* self = static_cast<Sky*>(data);
      self->wayland_.Guard([self, scale] { self->events_.rescaled(static_cast<int>(scale)); });
    },
};

const wl_callback_listener Sky::kFrameListener{
    [](void* data, wl_callback* frame, std::uint32_t) {
      wl_callback_destroy(frame);
      auto* self = static_cast<Sky*>(data);
      self->frame_ = nullptr;
      self->wayland_.Guard([self] { self->events_.frame(); });
    },
};

// Committed without a buffer, so that the shell configures it; nothing shows before that.
Sky::Sky(WaylandConnection& wayland, const SkyRole& role, SkyShellEvents shell_events, SkyEvents events)
    : wayland_(wayland),
      events_(std::move(events)),
      pixel_(wayland.shm(), {3, 3}),
      surface_(wl_compositor_create_surface(wayland.compositor())),
      viewport_(wp_viewporter_get_viewport(wayland.viewporter(), surface_)) {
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
  shell_ = role(surface_, std::move(shell_events));
  wl_surface_commit(surface_);
}

Sky::~Sky() {
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  shell_.reset();
  if (fractional_scale_ != nullptr) wp_fractional_scale_v1_destroy(fractional_scale_);
  wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

void Sky::FollowOutputScale() {
  if (fractional_scale_ != nullptr || !output_) return;
  if (const WaylandOutput* known = wayland_.Output(*output_)) events_.rescaled(known->scale * 120);
}

void Sky::Commit() {
  if (frame_ == nullptr) {
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
  }
  wl_surface_commit(surface_);
}

bool Sky::OnNoOutput() const { return entered_ && (!output_ || wayland_.Output(*output_) == nullptr); }

void Sky::Cover(QSize size) {
  wp_viewport_set_destination(viewport_, std::max(1, size.width()), std::max(1, size.height()));
  if (attached_) return;
  wl_surface_attach(surface_, pixel_.buffer(), 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, 3, 3);
  attached_ = true;
}
