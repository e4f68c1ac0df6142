#pragma once

#include <wayland-client.h>

#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "display/wayland/shm_buffer.h"
#include "display/wayland/sky_shell.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

class WaylandConnection;

// What the sky hears of its output, besides its shell's events.
struct SkyEvents {
  // The output's scale in 120ths, whenever the compositor tells a new one.
  std::function<void(int in_120ths)> rescaled;
  // The frame callback of the last commit is done: the compositor would show a new frame now.
  std::function<void()> frame;
};

// The surface the items stand on, sky blue over a whole output without a buffer of that size: one
// pixel of a tiny buffer, which the viewporter stretches over the surface. Its shell (sky_shell.h) makes it a
// surface the desktop shows.
class Sky {
 public:
  // `role` shows it. Throws std::runtime_error when its buffer cannot be had.
  Sky(WaylandConnection& wayland, const SkyRole& role, SkyShellEvents shell_events, SkyEvents events);
  ~Sky();
  Sky(const Sky&) = delete;
  Sky& operator=(const Sky&) = delete;

  wl_surface* surface() const { return surface_; }
  // Covers `size`, in surface coordinates, from the next commit on.
  void Cover(QSize size);
  // Hears the scale of the output it stands on again, which may have changed.
  void FollowOutputScale();
  // Whether it went onto an output and is on none now: the output went, or the desktop took it off.
  bool OnNoOutput() const;
  // Shows what changed since the last commit: its size, and the items' moves and captions. Asks
  // for a frame callback with it, where none is awaited.
  void Commit();
  // Whether a commit's frame callback has not come yet: until it does, the compositor would not
  // show another commit, as while the output is off or the sky hidden.
  bool AwaitsFrame() const { return frame_ != nullptr; }

 private:
  static const wl_surface_listener kSurfaceListener;
  static const wp_fractional_scale_v1_listener kFractionalScaleListener;
  static const wl_callback_listener kFrameListener;

  WaylandConnection& wayland_;
  SkyEvents events_;
  ShmBuffer pixel_;  // made first: where it cannot be had, the compositor is asked for nothing
  wl_surface* surface_;
  wp_viewport* viewport_;
  wp_fractional_scale_v1* fractional_scale_ = nullptr;
  std::optional<std::uint32_t> output_;  // the registry name of the one it went onto last
  wl_callback* frame_ = nullptr;
  std::unique_ptr<SkyShell> shell_;
  bool attached_ = false;
  bool entered_ = false;  // whether it has gone onto any output yet
};
