#include "display/x11/x11_window.h"

#include <QCoreApplication>

#include "display/qt/look.h"
#include "display/qt/screen.h"
#include "display/x11/x11_screen.h"

namespace {

// The moves a handler made go to the server together, once per tick.
void SendMoves() { xcb_flush(X11Connection()); }

X11Items CreateItems(const SceneScale& scale) {
  SubstituteWindowsFaces();
  X11Items items;
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = std::make_unique<X11Item>(scale.item(i));
  return items;
}

Scene::Items AsSceneItems(const X11Items& items) {
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) scene_items[i] = items[i].get();
  return scene_items;
}

}  // namespace

X11Window::X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                     std::unique_ptr<X11Surface> surface)
    : X11Window(clock, random, timers, std::move(surface), surface->Scale()) {}

// `surface` is taken by reference, so it is moved only once its scale has been read.
X11Window::X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                     std::unique_ptr<X11Surface>&& surface, const SceneScale& scale)
    : items_(CreateItems(scale)),
      surface_(std::move(surface)),
      host_(*this, AsSceneItems(items_), clock, random, SendMoves, scale.jumps()),
      monitor_power_([this](bool lit) { lit ? host_.Resume() : host_.Hold(); }) {
  QCoreApplication::instance()->installNativeEventFilter(this);
  host_.Start(timers_owner_, timers);
}

X11Window::~X11Window() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  surface_.reset();
  xcb_flush(X11Connection());
}

// Everything is made before the window maps, so that the greeting shows whole at once: the sky,
// which the server paints by itself from the window's background pixel wherever no item stands,
// and the items inside it. Nothing else shows in between, not even for a moment.
void X11Window::Show() {
  surface_->Show(items_);
  xcb_flush(X11Connection());
}

void X11Window::EndProgram(int status) { QCoreApplication::exit(status); }

bool X11Window::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  return type == "xcb_generic_event_t" && surface_->Handle(*static_cast<const xcb_generic_event_t*>(message), host_);
}
