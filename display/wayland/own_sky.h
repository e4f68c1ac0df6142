#pragma once

#include <wayland-client.h>

#include <QObject>
#include <memory>
#include <span>

#include "display/wayland/wayland_window.h"

class WaylandConnection;

// The greeting in a sky of its own: one scene on the overlay layer where the compositor offers
// layers, else in a full-screen window (sky_shell.h). The sky covers the output the compositor
// puts it on; where the output goes, the scene goes on in the size it had and the sky comes back on
// another output once there is one. The pointer is hidden over it, and a left click on the bare
// sky is the scene's background click.
class OwnSky {
 public:
  // As WaylandWindow's constructor, and from here on the display's events are handled in Qt's loop.
  OwnSky(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, WaylandConnection& wayland);
  ~OwnSky();
  OwnSky(const OwnSky&) = delete;
  OwnSky& operator=(const OwnSky&) = delete;

  void Show() { window_->Show(); }

 private:
  void SkyClosed();
  void PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at);
  void Button(std::uint32_t button, bool pressed);

  WaylandConnection& wayland_;
  QObject after_events_;  // runs what must wait until the event at hand has been handled
  wl_surface* pointer_over_ = nullptr;
  QPointF pointer_at_;  // where on that surface, in its coordinates
  bool remaking_ = false;  // a new sky is queued
  std::unique_ptr<WaylandWindow> window_;
};
