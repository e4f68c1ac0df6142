#include "display/wayland/wayland_window.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <utility>

#include "display/qt/look.h"
#include "display/wayland/wayland_connection.h"

namespace {

// A frame callback comes within one refresh of the output: a few tens of milliseconds on a monitor,
// but half a second on a 2 Hz output, and a second on a remote or VNC output that sends one frame a
// second. One that has not come twice that long after its commit is not coming soon: the output is
// off, or the sky is hidden or under a lock, or the compositor stopped. Nobody sees the scene then,
// so it is held until the callback comes, and the greeting costs nothing while it waits; a slow
// output's frames never hold it.
constexpr auto kUnseenAfter = std::chrono::seconds(2);

}  // namespace

WaylandWindow::WaylandWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                             WaylandConnection& wayland, SkyPlace place)
    : clock_(clock), random_(random), timers_(timers), wayland_(wayland), place_(std::move(place)),
      scale_(place_.scale),
      surface_size_(place_.size) {
  size_ = QSize(scale_.ToDevice(surface_size_.width()), scale_.ToDevice(surface_size_.height()));
  unseen_.setSingleShot(true);
  unseen_.setInterval(kUnseenAfter);
  QObject::connect(&unseen_, &QTimer::timeout, [this] {
    if (host_) host_->Hold();
  });
  MakeSky();
}

WaylandWindow::~WaylandWindow() {
  LeaveSky();
  wayland_.Flush();
}

void WaylandWindow::Show() {
  shown_ = true;
  if (configured_) wayland_.Guard([this] { ShowSky(); });
}

void WaylandWindow::EndProgram(int status) { QCoreApplication::exit(status); }

void WaylandWindow::Pressed(Qt::MouseButton button) {
  if (host_) host_->Pressed(button);
}

void WaylandWindow::Released(Qt::MouseButton button) {
  if (host_) host_->Released(button);
}

void WaylandWindow::MakeSkyAgain() {
  LeaveSky();
  MakeSky();
}

void WaylandWindow::MakeSky() {
  configured_ = false;
  sky_ = std::make_unique<Sky>(wayland_, place_.role,
                               SkyShellEvents{
                                   [this](QSize size) { wayland_.Guard([&] { Configured(size); }); },
                                   place_.closed,
                                   [this] { EndProgram(0); },
                               },
                               SkyEvents{
                                   [this](int in_120ths) { Rescaled(in_120ths); },
                                   [this] { Frame(); },
                               });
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

// The scene starts in the size the sky has, so it waits for the sky's first configure.
void WaylandWindow::MakeScene() {
  SubstituteWindowsFaces();
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) {
    items_[i] = std::make_unique<WaylandItem>(wayland_, kItems[i], ItemGround{size_, scale_});
    scene_items[i] = items_[i].get();
  }
  host_ = std::make_unique<SceneHost>(*this, scene_items, clock_, random_, [this] { Changed(); });
  host_->Start(timers_owner_, timers_);
}

// A shell that leaves the size to the client keeps the one the sky had. The commit that answers a
// configure waits for no frame callback.
void WaylandWindow::Configured(QSize surface_size) {
  if (!surface_size.isEmpty()) surface_size_ = surface_size;
  size_ = QSize(scale_.ToDevice(surface_size_.width()), scale_.ToDevice(surface_size_.height()));
  const bool first = !std::exchange(configured_, true);
  if (!host_) MakeScene();
  if (!shown_) return;
  if (first) return ShowSky();
  sky_->Cover(surface_size_);
  SendFrame();
}

// Everything goes on the sky before its first commit with a buffer, so that the greeting shows
// whole at once.
void WaylandWindow::ShowSky() {
  for (auto& item : items_) item->ShowIn(sky_->surface());
  sky_->Cover(surface_size_);
  SendFrame();
}

void WaylandWindow::Rescaled(int in_120ths) {
  if (in_120ths <= 0 || in_120ths == scale_.in_120ths) return;
  scale_.in_120ths = in_120ths;
  size_ = QSize(scale_.ToDevice(surface_size_.width()), scale_.ToDevice(surface_size_.height()));
  for (auto& item : items_)
    if (item) item->FollowScale();
  Changed();
}

bool WaylandWindow::ItemStandsAt(QPointF at) const {
  const QPoint device(scale_.ToDevice(static_cast<int>(at.x())), scale_.ToDevice(static_cast<int>(at.y())));
  return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item && item->Box().contains(device); });
}

void WaylandWindow::Changed() {
  changed_ = true;
  if (sky_ && !sky_->AwaitsFrame()) wayland_.Guard([this] { SendFrame(); });
}

void WaylandWindow::Frame() {
  unseen_.stop();
  if (host_) host_->Resume();
  if (changed_) wayland_.Guard([this] { SendFrame(); });
}

void WaylandWindow::SendFrame() {
  if (!sky_ || !configured_ || !shown_ || !host_) return;
  for (auto& item : items_) item->SendFrame();
  sky_->Commit();
  if (!unseen_.isActive()) unseen_.start();
  changed_ = false;
  wayland_.Flush();
}
