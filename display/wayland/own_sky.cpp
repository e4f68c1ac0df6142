#include "display/wayland/own_sky.h"

#include <linux/input-event-codes.h>

#include <utility>

#include "display/wayland/sky_shell.h"
#include "display/wayland/wayland_connection.h"

namespace {

Qt::MouseButton AsQtButton(std::uint32_t button) {
  switch (button) {
    case BTN_LEFT: return Qt::LeftButton;
    case BTN_MIDDLE: return Qt::MiddleButton;
    case BTN_RIGHT: return Qt::RightButton;
    default: return Qt::NoButton;
  }
}

// Until the compositor says which output the sky is on, the first output's scale is the best guess.
OutputScale FirstOutputsScale(const WaylandConnection& wayland) {
  if (wayland.outputs().empty()) return {};
  return {wayland.outputs().front().scale * 120};
}

}  // namespace

OwnSky::OwnSky(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, WaylandConnection& wayland)
    : wayland_(wayland) {
  wayland_.SetPointerEvents({
      .entered = [this](wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                        QPointF at) { PointerEntered(pointer, serial, surface, at); },
      .left = [this](wl_surface*) { pointer_over_ = nullptr; },
      .moved = [this](QPointF at) { pointer_at_ = at; },
      .button = [this](std::uint32_t button, bool pressed) { Button(button, pressed); },
  });
  // sway 1.10 does not close a layer surface whose output goes: the sky only leaves it, and would
  // stay on no output when it comes back.
  wayland_.SetOutputsChanged([this] {
    if (!window_) return;
    if (window_->OnNoOutput())
      SkyClosed();
    else if (window_->Stands())
      window_->FollowOutputScale();
    else if (!wayland_.outputs().empty())
      window_->MakeSkyAgain();
  });
  window_ = std::make_unique<WaylandWindow>(
      clock, random, timers, wayland_,
      SkyPlace{
          .role = [this](wl_surface* surface,
                         SkyShellEvents events) { return MakeSkyShell(wayland_, surface, {}, std::move(events)); },
          .scale = FirstOutputsScale(wayland_),
          .size = wayland_.OutputSize(std::nullopt),
          .closed = [this] { SkyClosed(); },
      });
  wayland_.JoinEventLoop();
}

OwnSky::~OwnSky() {
  wayland_.LeaveEventLoop();
  wayland_.SetPointerEvents({});
  wayland_.SetOutputsChanged({});
  window_.reset();
}

// The sky was closed, or its output went: it is made again on whichever output is there, now or
// later. Told once by the shell and once by the output's going, where the desktop says both, it is
// made once. Out of Qt's loop, a failure to make it is one line and status 1.
void OwnSky::SkyClosed() {
  if (std::exchange(remaking_, true)) return;
  QMetaObject::invokeMethod(
      &after_events_,
      [this] {
        remaking_ = false;
        pointer_over_ = nullptr;
        wayland_.Guard([this] { wayland_.outputs().empty() ? window_->LeaveSky() : window_->MakeSkyAgain(); });
      },
      Qt::QueuedConnection);
}

// The pointer takes its image anew on every surface it enters: over the greeting's, none.
void OwnSky::PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at) {
  pointer_over_ = surface;
  pointer_at_ = at;
  if (window_ && window_->HidesPointer()) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
}

// The pointer goes through the items, and the sky decides what lies under it as the items stand
// at the press. Were the items to take the pointer, a compositor that picks the surface under a
// pointer only when it moves (KWin) would give every press on a still pointer to the item that
// stood there when it last moved, long after that item has gone on.
void OwnSky::Button(std::uint32_t button, bool pressed) {
  if (!window_ || !window_->IsSky(pointer_over_) || window_->ItemStandsAt(pointer_at_)) return;
  pressed ? window_->Pressed(AsQtButton(button)) : window_->Released(AsQtButton(button));
}
