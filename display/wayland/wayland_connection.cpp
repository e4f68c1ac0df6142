#include "display/wayland/wayland_connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <unistd.h>

#include "display/wayland/compositor_socket.h"

namespace {

// The versions the room speaks: what it uses and no more, so that every event it can be sent has
// a handler.
constexpr std::uint32_t kCompositorVersion = 4;  // damage in buffer coordinates
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kOutputVersion = 2;      // scale and done
// From this version a pointer also sends frame, axis source, axis stop and axis discrete events,
// which have empty handlers in kPointerListener.
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kXdgOutputVersion = 1;  // the logical position

// Binding a version above the one offered is a protocol error, hence the smaller of the two: 6
// offered and 4 wanted binds 4, 1 offered and 2 wanted binds 1.
template <class Interface>
Interface* BindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
                      std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<Interface*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// EPROTO means the compositor sent a protocol error, which libwayland keeps with its interface and
// code; another value is a plain system error that strerror can name.
std::string Describe(wl_display* display) {
  const int error = wl_display_get_error(display);
  if (error != EPROTO) return std::strerror(error);
  const wl_interface* interface = nullptr;
  const std::uint32_t code = wl_display_get_protocol_error(display, &interface, nullptr);
  return std::string("the compositor refused a request: ") + (interface ? interface->name : "unknown") +
         " error " + std::to_string(code);
}

// The output in `outputs` that `matches`, or nullptr; const or not as `outputs` is.
template <class Outputs, class Match>
auto* FindOutput(Outputs& outputs, Match matches) {
  const auto found = std::find_if(outputs.begin(), outputs.end(), matches);
  return found != outputs.end() ? &*found : nullptr;
}

// wl_fixed_t counts in 256ths, so a raw 384 becomes 1.5.
QPointF At(wl_fixed_t x, wl_fixed_t y) { return {wl_fixed_to_double(x), wl_fixed_to_double(y)}; }

// Tells the room's `handler`, where it has set one, under `connection`'s Guard.
template <class Handler, class... Arguments>
void Tell(WaylandConnection& connection, const Handler& handler, const Arguments&... arguments) {
  if (handler) connection.Guard([&] { handler(arguments...); });
}

}  // namespace

// Each handler that calls into the room, or grows the lists of outputs and seats, runs under
// Guard: what it throws must not unwind through libwayland.
const wl_registry_listener WaylandConnection::kRegistryListener{
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
      auto* self = static_cast<WaylandConnection*>(data);
      self->Guard([&] { self->Bind(registry, name, interface, version); });
    },
    [](void* data, wl_registry*, std::uint32_t name) {
      auto* self = static_cast<WaylandConnection*>(data);
      self->Guard([&] { self->GlobalRemove(name); });
    },
};

const wl_output_listener WaylandConnection::kOutputListener{
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    [](void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
      WaylandOutput* known = static_cast<WaylandConnection*>(data)->Known(output);
      // An output may list modes it is not using; the current one alone gives its size.
      if (known != nullptr && (flags & WL_OUTPUT_MODE_CURRENT) != 0) known->mode = QSize(width, height);
    },
    [](void* data, wl_output*) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.outputs_changed_);
    },
    [](void* data, wl_output* output, std::int32_t factor) {
      WaylandOutput* known = static_cast<WaylandConnection*>(data)->Known(output);
      // Kept at 1 or more because SurfaceSize divides by it.
      if (known != nullptr) known->scale = std::max(1, factor);
    },
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

// Capabilities are sent again whenever they change, so each device is compared with the proxy
// already held: it is fetched once when it appears and released once when it goes. The data here
// is the Seat, not the connection.
const wl_seat_listener WaylandConnection::kSeatListener{
    [](void* data, wl_seat* seat, std::uint32_t capabilities) {
      auto& known = *static_cast<Seat*>(data);
      const bool has_pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
      if (has_pointer && known.pointer == nullptr) {
        known.pointer = wl_seat_get_pointer(seat);
        // The devices get the connection as their data, so the pointers of all seats feed the same
        // handlers; the keyboards below do likewise.
        wl_pointer_add_listener(known.pointer, &kPointerListener, known.connection);
      } else if (!has_pointer && known.pointer != nullptr) {
        wl_pointer_release(known.pointer);
        known.pointer = nullptr;
      }
      const bool has_keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
      if (has_keyboard && known.keyboard == nullptr) {
        known.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(known.keyboard, &kKeyboardListener, known.connection);
      } else if (!has_keyboard && known.keyboard != nullptr) {
        wl_keyboard_release(known.keyboard);
        known.keyboard = nullptr;
      }
    },
    [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener WaylandConnection::kPointerListener{
    [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
      auto& self = *static_cast<WaylandConnection*>(data);
      if (surface != nullptr) Tell(self, self.pointer_events_.entered, pointer, serial, surface, At(x, y));
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.pointer_events_.left, surface);
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.pointer_events_.moved, At(x, y));
    },
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.pointer_events_.button, button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    },
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.pointer_events_.scrolled);
    },
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

// Keys are only noticed, never read, so the keymap is not needed; the keys already down when a
// surface takes the keyboard were pressed before it was there.
const wl_keyboard_listener WaylandConnection::kKeyboardListener{
    [](void*, wl_keyboard*, std::uint32_t, std::int32_t keymap, std::uint32_t) { close(keymap); },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.keyboard_events_.entered, surface);
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
      auto& self = *static_cast<WaylandConnection*>(data);
      Tell(self, self.keyboard_events_.left, surface);
    },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
      auto& self = *static_cast<WaylandConnection*>(data);
      if (state == WL_KEYBOARD_KEY_STATE_PRESSED) Tell(self, self.keyboard_events_.pressed);
    },
    [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// The events name only the xdg_output proxy, so Following finds the output that it belongs to.
const zxdg_output_v1_listener WaylandConnection::kXdgOutputListener{
    [](void* data, zxdg_output_v1* xdg_output, std::int32_t x, std::int32_t y) {
      if (WaylandOutput* known = static_cast<WaylandConnection*>(data)->Following(xdg_output))
        known->position = QPoint(x, y);
    },
    [](void* data, zxdg_output_v1* xdg_output, std::int32_t width, std::int32_t height) {
      if (WaylandOutput* known = static_cast<WaylandConnection*>(data)->Following(xdg_output))
        known->logical_size = QSize(width, height);
    },
    [](void*, zxdg_output_v1*) {},
    [](void*, zxdg_output_v1*, const char*) {},
    [](void*, zxdg_output_v1*, const char*) {},
};

// A client that does not answer the compositor's pings is taken for hung.
const xdg_wm_base_listener WaylandConnection::kWmBaseListener{
    [](void*, xdg_wm_base* wm_base, std::uint32_t serial) { xdg_wm_base_pong(wm_base, serial); },
};

std::unique_ptr<WaylandConnection> WaylandConnection::Open() {
  // One end for every wait of the start-up, however the compositor spreads its silence over them.
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  wl_display* display = ConnectBy(deadline);
  if (display == nullptr) return nullptr;
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  // The first round trip lists the globals, the second their first events: outputs' scales, seats'
  // pointers.
  if (!RoundTripBy(display, deadline) || !RoundTripBy(display, deadline)) return nullptr;
  return connection;
}

// This only queues the request for the registry. Bind first runs when Open's round trip dispatches
// the answers.
WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
}

// Proxies go before the display they belong to, as wl_display_disconnect frees what they rely on,
// and the event loop is left first so that no notifier watches a closed socket. Surfaces made on
// this connection must be destroyed before it.
WaylandConnection::~WaylandConnection() {
  LeaveEventLoop();
  for (const auto& seat : seats_) {
    if (seat->pointer != nullptr) wl_pointer_release(seat->pointer);
    if (seat->keyboard != nullptr) wl_keyboard_release(seat->keyboard);
    wl_seat_destroy(seat->seat);
  }
  for (const WaylandOutput& output : outputs_) {
    if (output.xdg_output != nullptr) zxdg_output_v1_destroy(output.xdg_output);
    wl_output_destroy(output.output);
  }
  if (xdg_output_manager_ != nullptr) zxdg_output_manager_v1_destroy(xdg_output_manager_);
  if (fractional_scale_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractional_scale_);
  if (wm_base_ != nullptr) xdg_wm_base_destroy(wm_base_);
  if (layer_shell_ != nullptr) zwlr_layer_shell_v1_destroy(layer_shell_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandConnection::Bind(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  const std::string_view offered(interface);
  if (offered == wl_compositor_interface.name)
    compositor_ = BindGlobal<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  else if (offered == wl_subcompositor_interface.name)
    subcompositor_ = BindGlobal<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
  else if (offered == wl_shm_interface.name)
    shm_ = BindGlobal<wl_shm>(registry, name, wl_shm_interface, version, 1);
  else if (offered == wp_viewporter_interface.name)
    viewporter_ = BindGlobal<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
  else if (offered == zwlr_layer_shell_v1_interface.name)
    layer_shell_ =
        BindGlobal<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
  else if (offered == xdg_wm_base_interface.name) {
    wm_base_ = BindGlobal<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(wm_base_, &kWmBaseListener, this);
  } else if (offered == wp_fractional_scale_manager_v1_interface.name)
    fractional_scale_ = BindGlobal<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
  else if (offered == zxdg_output_manager_v1_interface.name) {
    xdg_output_manager_ = BindGlobal<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface,
                                                             version, kXdgOutputVersion);
    for (WaylandOutput& output : outputs_) FollowPosition(output);
  } else if (offered == "gtk_shell1")
    gnome_shell_offered_ = true;
  else if (offered == wl_output_interface.name)
    AddOutput(registry, name, version);
  else if (offered == wl_seat_interface.name)
    AddSeat(registry, name, version);
}

// The listener gets the connection rather than the new entry, and its handlers look the entry up
// by proxy, so entries may move in memory as other outputs come and go.
void WaylandConnection::AddOutput(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  auto* output = BindGlobal<wl_output>(registry, name, wl_output_interface, version, kOutputVersion);
  outputs_.push_back({output, name});
  wl_output_add_listener(output, &kOutputListener, this);
  FollowPosition(outputs_.back());
}

// The manager may be announced before the outputs or after them.
void WaylandConnection::FollowPosition(WaylandOutput& output) {
  // Without the manager there is nothing to ask, and an output that already has its xdg_output
  // keeps it, so calling this twice does no harm.
  if (xdg_output_manager_ == nullptr || output.xdg_output != nullptr) return;
  output.xdg_output = zxdg_output_manager_v1_get_xdg_output(xdg_output_manager_, output.output);
  zxdg_output_v1_add_listener(output.xdg_output, &kXdgOutputListener, this);
}

void WaylandConnection::AddSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  auto* seat = BindGlobal<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion);
  // Each Seat has its own allocation because its listener holds a plain pointer to it, which must
  // stay valid when seats_ grows or loses another seat.
  seats_.push_back(std::make_unique<Seat>(Seat{this, seat, name}));
  wl_seat_add_listener(seat, &kSeatListener, seats_.back().get());
}

// Only outputs and seats come and go while a desktop runs. An output's proxy is destroyed here, so
// nothing of the room keeps it: they know it by its name.
void WaylandConnection::GlobalRemove(std::uint32_t name) {
  const auto output = std::find_if(outputs_.begin(), outputs_.end(),
                                   [name](const WaylandOutput& known) { return known.name == name; });
  if (output != outputs_.end()) {
    if (output->xdg_output != nullptr) zxdg_output_v1_destroy(output->xdg_output);
    wl_output_destroy(output->output);
    // Erased before the owner is told, so that a lookup by this name from then on gives nullptr;
    // SaverSkies::CoverOutputs finds the skies to drop that way.
    outputs_.erase(output);
    if (outputs_changed_) outputs_changed_();
    return;
  }
  // The registry gives each global a name of its own, so one that is no output's may be a seat's.
  // The removal of something else is ignored.
  const auto seat = std::find_if(seats_.begin(), seats_.end(), [name](const auto& known) { return known->name == name; });
  if (seat == seats_.end()) return;
  // The devices came from the seat, so they are released before its proxy is destroyed.
  if ((*seat)->pointer != nullptr) wl_pointer_release((*seat)->pointer);
  if ((*seat)->keyboard != nullptr) wl_keyboard_release((*seat)->keyboard);
  wl_seat_destroy((*seat)->seat);
  seats_.erase(seat);
}

// The logical size is preferred because it holds under fractional scales: a 3840 x 2160 mode shown
// at 1.5 has a logical size of 2560 x 1440. Without one, the mode is divided by the integer scale,
// so scale 2 gives 1920 x 1080.
QSize WaylandOutput::SurfaceSize() const {
  if (!logical_size.isEmpty()) return logical_size;
  return QSize(mode.width() / scale, mode.height() / scale);
}

WaylandOutput* WaylandConnection::Following(const zxdg_output_v1* xdg_output) {
  return FindOutput(outputs_, [xdg_output](const WaylandOutput& known) { return known.xdg_output == xdg_output; });
}

WaylandOutput* WaylandConnection::Known(const wl_output* output) {
  return FindOutput(outputs_, [output](const WaylandOutput& known) { return known.output == output; });
}

// The pointer is good only until an output comes or goes. Sky and SaverSkies therefore keep the
// registry name and ask again each time, taking nullptr to mean that the output is gone.
const WaylandOutput* WaylandConnection::Output(std::uint32_t name) const {
  return FindOutput(outputs_, [name](const WaylandOutput& known) { return known.name == name; });
}

// A proxy the room destroyed at global_remove comes in a later event as nullptr, never as another
// output's.
std::optional<std::uint32_t> WaylandConnection::OutputName(const wl_output* output) const {
  const WaylandOutput* known =
      FindOutput(outputs_, [output](const WaylandOutput& o) { return output != nullptr && o.output == output; });
  if (known == nullptr) return std::nullopt;
  return known->name;
}

// With no name, or the name of an output that has gone, the first output known stands in. With no
// outputs at all the result is an empty QSize, which callers must expect.
QSize WaylandConnection::OutputSize(std::optional<std::uint32_t> name) const {
  if (const WaylandOutput* named = name ? Output(*name) : nullptr) return named->SurfaceSize();
  if (outputs_.empty()) return {};
  return outputs_.front().SurfaceSize();
}

// Fractional scales, logical positions and seats are not asked for: Sky falls back to the integer
// scale, SurfaceSize to the mode, and without a seat there is simply no input. Either shell will
// do, as MakeSkyShell chooses between them.
bool WaylandConnection::FitsRoom() const {
  return compositor_ != nullptr && subcompositor_ != nullptr && shm_ != nullptr && viewporter_ != nullptr &&
         (layer_shell_ != nullptr || wm_base_ != nullptr);
}

// Needs the Qt application's event dispatcher to exist already. The notifiers have no parent, so
// LeaveEventLoop must delete them before this is called again.
void WaylandConnection::JoinEventLoop() {
  notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read);
  connect(notifier_, &QSocketNotifier::activated, this, &WaylandConnection::ReadAndDispatch);
  writable_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Write);
  // A socket is writable nearly all the time, so this notifier would wake the loop without end;
  // Flush turns it on only while something is left to send.
  writable_->setEnabled(false);
  connect(writable_, &QSocketNotifier::activated, this, &WaylandConnection::Flush);
  // Whatever a handler asked for goes out before the loop sleeps, and events that came in with
  // another's reply are handled.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
    if (broken_) return;
    // Dispatched before the flush, so that requests made by these handlers go out in the same
    // turn.
    if (wl_display_dispatch_pending(display_) < 0) return Broke();
    Flush();
  });
}

// May be called more than once: SaverSkies calls it as it goes and the destructor calls it again,
// which the pointers set to nullptr allow.
void WaylandConnection::LeaveEventLoop() {
  delete notifier_;
  notifier_ = nullptr;
  delete writable_;
  writable_ = nullptr;
  // The dispatcher may be gone already when the application is ending. If it is still there, the
  // aboutToBlock handler must be cut off, as it would go on using the display.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->disconnect(this);
}

// As libwayland asks of a program with its own loop: announce the read, read, then dispatch. An
// announcement refused means events wait in the queue, which are dispatched first.
void WaylandConnection::ReadAndDispatch() {
  if (broken_) return;
  // When prepare_read refuses, read_events is skipped, since it may be called only after a
  // successful announcement. The unread bytes stay in the socket, and the notifier fires again for
  // them.
  if (wl_display_prepare_read(display_) == 0 && wl_display_read_events(display_) < 0) return Broke();
  if (wl_display_dispatch_pending(display_) < 0) return Broke();
  Flush();
}

// A compositor that stops reading fills the socket: what is left waits until the socket is
// writable again, rather than going on growing libwayland's own buffer, which a request that finds
// it full ends the connection over.
void WaylandConnection::Flush() {
  if (broken_) return;
  const bool waits = wl_display_flush(display_) < 0;
  // EAGAIN only means that the socket is full; other errors mean that the connection is lost.
  // Nothing may come between the flush and this test that could change errno.
  if (waits && errno != EAGAIN) return Broke();
  // While data is left over, a writable socket calls Flush again; once all is sent, the notifier
  // is turned off. It is nullptr outside the event loop, as when SaverSkies flushes after leaving
  // it.
  if (writable_ != nullptr) writable_->setEnabled(waits);
}

// With broken_ set, ReadAndDispatch, Flush and the aboutToBlock handler return at once. The
// notifiers are turned off because a closed socket stays readable and would keep waking the loop.
void WaylandConnection::Broke() {
  broken_ = true;
  if (notifier_ != nullptr) notifier_->setEnabled(false);
  if (writable_ != nullptr) writable_->setEnabled(false);
  Fail(("the Wayland connection broke (" + Describe(display_) + ")").c_str());
}

// The loop may not run yet, as while a sky is made before it starts, so the end waits for it. In the
// start-up's round trips Qt has not started at all, and there is no loop to end.
void WaylandConnection::Fail(const char* what) noexcept {
  if (std::exchange(failed_, true)) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
  if (QCoreApplication::instance() == nullptr) std::exit(1);
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}
