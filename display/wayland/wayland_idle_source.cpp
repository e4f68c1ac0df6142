#include "display/wayland/wayland_idle_source.h"

#include <wayland-client.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "display/wayland/compositor_socket.h"
#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace {

constexpr std::string_view kGone = "the Wayland compositor went away";

class WaylandIdleSource final : public IdleSource {
 public:
  explicit WaylandIdleSource(wl_display* display) : display_(display), registry_(wl_display_get_registry(display)) {
    wl_registry_add_listener(registry_, &kRegistryListener, this);
  }

  ~WaylandIdleSource() override {
    if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
    if (timeout_ != nullptr) org_kde_kwin_idle_timeout_release(timeout_);
    if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
    if (kde_idle_ != nullptr) org_kde_kwin_idle_destroy(kde_idle_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
  }

  WaylandIdleSource(const WaylandIdleSource&) = delete;
  WaylandIdleSource& operator=(const WaylandIdleSource&) = delete;

  // Once the globals are known: asks to be told each time the seat has been idle for
  // `without_input`, through ext-idle-notify where the compositor offers it (KWin offers both), and
  // binds only the protocol it uses. Why it cannot, where it cannot.
  std::optional<std::string> Watch(std::chrono::milliseconds without_input) {
    if (!notifier_name_ && !kde_idle_name_)
      return "this Wayland desktop offers no idle signal: neither ext_idle_notifier_v1 nor org_kde_kwin_idle";
    if (seat_ == nullptr) return "this Wayland desktop has no seat whose input could be watched";
    const auto milliseconds = static_cast<std::uint32_t>(without_input.count());
    if (notifier_name_) {
      notifier_ = static_cast<ext_idle_notifier_v1*>(
          wl_registry_bind(registry_, *notifier_name_, &ext_idle_notifier_v1_interface, 1));
      notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, milliseconds, seat_);
      ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
    } else {
      kde_idle_ =
          static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry_, *kde_idle_name_, &org_kde_kwin_idle_interface, 1));
      timeout_ = org_kde_kwin_idle_get_idle_timeout(kde_idle_, seat_, milliseconds);
      org_kde_kwin_idle_timeout_add_listener(timeout_, &kTimeoutListener, this);
    }
    return std::nullopt;
  }

  // Nothing to wait for once the compositor has gone: its socket would stay readable for ever.
  int descriptor() const override { return gone_ ? -1 : wl_display_get_fd(display_); }

  // As libwayland asks of a program with its own loop: announce the read, read what the socket
  // holds (never waiting: libwayland reads without blocking), dispatch. An announcement refused
  // means events wait in the queue, which are dispatched first. The source sends nothing once it
  // has started, so there is nothing to flush.
  Heard Read() override {
    Heard heard;
    bool broke = false;
    while (!broke && wl_display_prepare_read(display_) != 0) broke = wl_display_dispatch_pending(display_) < 0;
    broke = broke || wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0;
    if (broke) {
      gone_ = true;
      heard.gone = kGone;
      return heard;
    }
    heard.idle = std::exchange(idle_, false);
    return heard;
  }

 private:
  void Global(std::uint32_t name, std::string_view interface) {
    if (interface == wl_seat_interface.name && seat_ == nullptr)
      seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, name, &wl_seat_interface, 1));
    else if (interface == ext_idle_notifier_v1_interface.name)
      notifier_name_ = name;
    else if (interface == org_kde_kwin_idle_interface.name)
      kde_idle_name_ = name;
  }

  static const wl_registry_listener kRegistryListener;
  static const ext_idle_notification_v1_listener kNotificationListener;
  static const org_kde_kwin_idle_timeout_listener kTimeoutListener;

  wl_display* display_;
  wl_registry* registry_;
  wl_seat* seat_ = nullptr;
  std::optional<std::uint32_t> notifier_name_, kde_idle_name_;  // the registry's
  ext_idle_notifier_v1* notifier_ = nullptr;
  org_kde_kwin_idle* kde_idle_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* timeout_ = nullptr;
  bool idle_ = false;  // told since the last reading
  bool gone_ = false;
};

// The seat, the first where there are several, and the notifier stay while the compositor runs;
// the seat's own events are not listened to, and libwayland drops them.
const wl_registry_listener WaylandIdleSource::kRegistryListener{
    [](void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
      static_cast<WaylandIdleSource*>(data)->Global(name, interface);
    },
    [](void*, wl_registry*, std::uint32_t) {},
};
// Idle is all the watcher needs: the screensaver hears the input that ends it by itself.
const ext_idle_notification_v1_listener WaylandIdleSource::kNotificationListener{
    [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->idle_ = true; },
    [](void*, ext_idle_notification_v1*) {},
};
const org_kde_kwin_idle_timeout_listener WaylandIdleSource::kTimeoutListener{
    [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->idle_ = true; },
    [](void*, org_kde_kwin_idle_timeout*) {},
};

}  // namespace

IdleOpening OpenWaylandIdleSource(std::chrono::milliseconds without_input) {
  // One end for every wait of the start-up, however the compositor spreads its silence over them.
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  try {
    wl_display* display = ConnectBy(deadline);
    if (display == nullptr) return {nullptr, CannotConnect()};
    auto source = std::make_unique<WaylandIdleSource>(display);
    if (!RoundTripBy(display, deadline)) return {nullptr, std::string(kGone)};
    if (std::optional<std::string> problem = source->Watch(without_input)) return {nullptr, std::move(*problem)};
    // Sends the request, which nothing would send later, and hears at once a compositor that
    // refuses it.
    if (!RoundTripBy(display, deadline)) return {nullptr, std::string(kGone)};
    return {std::move(source), {}};
  } catch (const NoAnswer& silent) {
    return {nullptr, silent.what()};
  }
}
