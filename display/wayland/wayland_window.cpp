#include "display/wayland/wayland_window.h"

#include <linux/input-event-codes.h>

#include <QCoreApplication>
#include <utility>

#include "display/qt/look.h"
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

}  // namespace

// The scene starts in the size the sky will have, so the sky is configured first.
WaylandWindow::WaylandWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                             WaylandConnection& wayland)
    : wayland_(wayland) {
  wayland_.SetPointerEvents({
      [this](wl_pointer* pointer, std::uint32_t serial, wl_surface* surface) {
        PointerEntered(pointer, serial, surface);
      },
      [this](wl_surface*) { pointer_over_ = nullptr; },
      [this](std::uint32_t button, bool pressed) { Button(button, pressed); },
  });
  wayland_.SetOutputsChanged([this] {
    if (sky_)
      sky_->FollowOutputScale();
    else if (!wayland_.outputs().empty())
      MakeSky();
  });
  // Until the compositor says which output the sky is on, the first output's scale is the best guess.
  if (!wayland_.outputs().empty()) scale_.in_120ths = wayland_.outputs().front().scale * 120;
  MakeSky();
  wayland_.DispatchUntil([this] { return configured_; });
  SubstituteWindowsFaces();
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) {
    items_[i] = std::make_unique<WaylandItem>(wayland_, kItems[i], ItemGround{size_, scale_});
    scene_items[i] = items_[i].get();
  }
  host_ = std::make_unique<SceneHost>(*this, scene_items, clock, random, [this] { Commit(); });
  wayland_.JoinEventLoop();
  host_->Start(timers_owner_, timers);
}

WaylandWindow::~WaylandWindow() {
  wayland_.LeaveEventLoop();
  wayland_.SetPointerEvents({});
  wayland_.SetOutputsChanged({});
  for (auto& item : items_)
    if (item) item->Hide();
  sky_.reset();
  wayland_.Flush();
}

void WaylandWindow::Show() {
  shown_ = true;
  if (configured_) ShowSky();
}

void WaylandWindow::EndProgram(int status) { QCoreApplication::exit(status); }

void WaylandWindow::MakeSky() {
  configured_ = false;
  sky_ = std::make_unique<Sky>(wayland_,
                               SkyShellEvents{
                                   [this](QSize size) { Configured(size); },
                                   [this] { Withdrawn(); },
                                   [this] { EndProgram(0); },
                               },
                               [this](int in_120ths) { Rescaled(in_120ths); });
  wayland_.Flush();
}

// A shell that leaves the size to the client keeps the one the sky had.
void WaylandWindow::Configured(QSize surface_size) {
  if (!surface_size.isEmpty()) surface_size_ = surface_size;
  size_ = QSize(scale_.ToDevice(surface_size_.width()), scale_.ToDevice(surface_size_.height()));
  const bool first = !std::exchange(configured_, true);
  if (!shown_) return;
  if (first) return ShowSky();
  for (auto& item : items_) item->FollowSky();
  sky_->Cover(surface_size_);
  Commit();
}

// Everything goes on the sky before its first commit with a buffer, so that the greeting shows
// whole at once.
void WaylandWindow::ShowSky() {
  for (auto& item : items_) item->ShowIn(sky_->surface());
  sky_->Cover(surface_size_);
  Commit();
}

// The output went: the sky goes with it, and comes back on whichever output is there, now or later.
// The scene goes on meanwhile in the size it had. The sky goes once the event that took it away has
// been handled, as that event's handler belongs to the sky.
void WaylandWindow::Withdrawn() {
  QMetaObject::invokeMethod(
      &timers_owner_,
      [this] {
        for (auto& item : items_) item->Hide();
        sky_.reset();
        pointer_over_ = nullptr;
        if (!wayland_.outputs().empty()) MakeSky();
      },
      Qt::QueuedConnection);
}

void WaylandWindow::Rescaled(int in_120ths) {
  if (in_120ths <= 0 || in_120ths == scale_.in_120ths) return;
  scale_.in_120ths = in_120ths;
  size_ = QSize(scale_.ToDevice(surface_size_.width()), scale_.ToDevice(surface_size_.height()));
  for (auto& item : items_)
    if (item) item->FollowScale();
  if (configured_ && shown_) Commit();
}

void WaylandWindow::Commit() {
  if (sky_ && configured_ && shown_) sky_->Commit();
  wayland_.Flush();
}

// The pointer takes its image anew on every surface it enters: over the greeting's, none.
void WaylandWindow::PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface) {
  pointer_over_ = surface;
  if (pointer_hidden_) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
}

// A press on an item goes to the item's own surface, so only one on the sky is on the background.
void WaylandWindow::Button(std::uint32_t button, bool pressed) {
  if (!sky_ || pointer_over_ != sky_->surface()) return;
  pressed ? host_->Pressed(AsQtButton(button)) : host_->Released(AsQtButton(button));
}
