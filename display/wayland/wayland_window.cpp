#include "display/wayland/wayland_window.h"

#include <QCoreApplication>
#include <utility>

#include "display/qt/look.h"
#include "display/wayland/wayland_connection.h"

// The scene starts in the size the sky will have, so the sky is configured first; one taken away
// before that starts it in its output's size.
WaylandWindow::WaylandWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                             WaylandConnection& wayland, SkyPlace place)
    : wayland_(wayland), place_(std::move(place)), scale_(place_.scale), surface_size_(place_.size) {
  size_ = QSize(scale_.ToDevice(surface_size_.width()), scale_.ToDevice(surface_size_.height()));
  StandAnew();
  wayland_.DispatchUntil([this] { return configured_ || withdrawn_; });
  SubstituteWindowsFaces();
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) {
    items_[i] = std::make_unique<WaylandItem>(wayland_, kItems[i], ItemGround{size_, scale_, place_.item_input});
    scene_items[i] = items_[i].get();
  }
  host_ = std::make_unique<SceneHost>(*this, scene_items, clock, random, [this] { Commit(); });
  host_->Start(timers_owner_, timers);
}

WaylandWindow::~WaylandWindow() {
  LeaveSky();
  wayland_.Flush();
}

void WaylandWindow::Show() {
  shown_ = true;
  if (configured_) ShowSky();
}

void WaylandWindow::EndProgram(int status) { QCoreApplication::exit(status); }

void WaylandWindow::StandAnew() {
  configured_ = false;
  withdrawn_ = false;
  sky_ = std::make_unique<Sky>(wayland_, place_.role,
                               SkyShellEvents{
                                   [this](QSize size) { Configured(size); },
                                   [this] {
                                     withdrawn_ = true;
                                     place_.withdrawn();
                                   },
                                   [this] { EndProgram(0); },
                               },
                               [this](int in_120ths) { Rescaled(in_120ths); });
  wayland_.Flush();
}

void WaylandWindow::LeaveSky() {
  for (auto& item : items_)
    if (item) item->Hide();
  sky_.reset();
}

void WaylandWindow::FollowOutputScale() {
  if (sky_) sky_->FollowOutputScale();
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
