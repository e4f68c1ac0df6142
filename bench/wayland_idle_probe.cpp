/*
 * Connects to a compositor as a Wayland client and reports when it calls the seat idle. The
 * constructor binds the globals and asks for one idle notification, by ext-idle-notify where
 * offered and otherwise by KDE's protocol. Either one's listener stamps idle_at, which WaitForIdle
 * clears and then watches. Callbacks run only inside the roundtrip and dispatch calls, so a stamp
 * tells when the event was handled here, not when it was sent.
 */
#include "wayland_idle_probe.h"

#include <poll.h>
#include <wayland-client.h>

#include <cstring>
#include <stdexcept>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace {

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& probe = *static_cast<WaylandIdleProbe*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && probe.seat == nullptr)
    probe.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
    probe.notifier =
        static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
    probe.kde_idle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistry{Global, GlobalRemove};

// The auto* parameter makes this a template, so one body fits both listeners, whose callbacks
// differ in the proxy type they take.
void Idled(void* data, auto*) { static_cast<WaylandIdleProbe*>(data)->idle_at = LogStampNow(); }
void Resumed(void*, auto*) {}

const ext_idle_notification_v1_listener kNotification{Idled, Resumed};
const org_kde_kwin_idle_timeout_listener kKdeTimeout{Idled, Resumed};

}  // namespace

WaylandIdleProbe::WaylandIdleProbe(const std::filesystem::path& socket, std::chrono::milliseconds idle_time)
    : display_(wl_display_connect(socket.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the compositor at " + socket.string());
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistry, this);
  // The globals are announced during this roundtrip; until it returns, seat, notifier and kde_idle
  // are not filled in.
  wl_display_roundtrip(display_);
  if (seat == nullptr) throw std::runtime_error("the compositor has no seat");
  const auto milliseconds = static_cast<std::uint32_t>(idle_time.count());
  if (notifier != nullptr) {
    notification_ = ext_idle_notifier_v1_get_idle_notification(notifier, milliseconds, seat);
    ext_idle_notification_v1_add_listener(notification_, &kNotification, this);
  } else if (kde_idle != nullptr) {
    kde_timeout_ = org_kde_kwin_idle_get_idle_timeout(kde_idle, seat, milliseconds);
    org_kde_kwin_idle_timeout_add_listener(kde_timeout_, &kKdeTimeout, this);
  } else {
    throw std::runtime_error("the compositor offers neither ext-idle-notify nor KDE's idle timeout");
  }
  wl_display_roundtrip(display_);
}

WaylandIdleProbe::~WaylandIdleProbe() { wl_display_disconnect(display_); }

LogStamp WaylandIdleProbe::WaitForIdle(std::chrono::milliseconds timeout) {
  // Forgets an earlier idle spell, so only an event handled from here on ends the wait.
  idle_at.reset();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!idle_at) {
    // Events already queued would not wake poll, so they are handled first.
    if (wl_display_dispatch_pending(display_) < 0 || wl_display_flush(display_) < 0)
      throw std::runtime_error("the compositor went away");
    if (idle_at) break;
    // Rounded up, so 0.4 ms left polls for 1 ms instead of counting as timed out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0)
      throw std::runtime_error("the compositor sent no idle signal in time");
    if (wl_display_dispatch(display_) < 0) throw std::runtime_error("the compositor went away");
  }
  return *idle_at;
}
