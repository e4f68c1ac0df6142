#include "display/gnome/gnome_idle_source.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "screensaver/one_per_display.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kMonitor = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";
// Every call ends within this: a shell that hangs must not hang the watcher with it.
constexpr std::chrono::microseconds kCallTimeout = 3s;
constexpr std::string_view kGone = "GNOME's idle monitor went away";

struct BusEnd {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusEnd>;

struct SlotEnd {
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Slot = std::unique_ptr<sd_bus_slot, SlotEnd>;

// The errors that say there is no idle monitor to ask, rather than one that fails.
bool NotOffered(const sd_bus_error& error) {
  return sd_bus_error_has_names(&error, SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER,
                                SD_BUS_ERROR_UNKNOWN_OBJECT, SD_BUS_ERROR_UNKNOWN_INTERFACE,
                                SD_BUS_ERROR_UNKNOWN_METHOD);
}

class GnomeIdleSource final : public IdleSource {
 public:
  explicit GnomeIdleSource(Bus bus) : bus_(std::move(bus)) {}

  // Hears the watch fire and the monitor leave the bus, before the watch is added, so that neither
  // can come unheard between. Returns a negative errno where the bus refuses.
  int Listen() {
    sd_bus_slot* fired = nullptr;
    int result = sd_bus_match_signal(bus_.get(), &fired, nullptr, kMonitorPath, kMonitor, "WatchFired",
                                     &GnomeIdleSource::OnWatchFired, this);
    if (result < 0) return result;
    fired_.reset(fired);
    sd_bus_slot* owner = nullptr;
    result = sd_bus_match_signal(bus_.get(), &owner, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "NameOwnerChanged", &GnomeIdleSource::OnOwnerChanged, this);
    if (result < 0) return result;
    owner_.reset(owner);
    return 0;
  }

  // Adds the idle watch; the error as the monitor or the bus gave it, where it was not added.
  std::optional<std::string> AddWatch(std::chrono::milliseconds without_input, sd_bus_error& error) {
    sd_bus_message* reply = nullptr;
    const int result = sd_bus_call_method(bus_.get(), kMonitor, kMonitorPath, kMonitor, "AddIdleWatch", &error,
                                          &reply, "t", static_cast<std::uint64_t>(without_input.count()));
    if (result >= 0) {
      const int read = sd_bus_message_read(reply, "u", &watch_);
      sd_bus_message_unref(reply);
      if (read >= 0) return std::nullopt;
    }
    return std::string(error.message != nullptr ? error.message : std::strerror(-result));
  }

  // Takes the session's mark where no other watcher holds it: -EEXIST where one does, another
  // negative errno where the bus refuses. The bus clears it when this connection goes.
  int TakeMark() { return sd_bus_request_name(bus_.get(), kGnomeIdleWatcherName, 0); }

  int descriptor() const override { return sd_bus_get_fd(bus_.get()); }

  Heard Read() override {
    int result;
    while ((result = sd_bus_process(bus_.get(), nullptr)) > 0) {
    }
    Heard heard;
    heard.idle = fired_since_read_;
    fired_since_read_ = false;
    // The session bus gone takes the monitor with it, as the shell that ends its session does.
    if (gone_ || result < 0) heard.gone = kGone;
    return heard;
  }

 private:
  static int OnWatchFired(sd_bus_message* message, void* self, sd_bus_error*) {
    auto* source = static_cast<GnomeIdleSource*>(self);
    std::uint32_t id = 0;
    if (sd_bus_message_read(message, "u", &id) >= 0 && id == source->watch_) source->fired_since_read_ = true;
    return 0;
  }

  static int OnOwnerChanged(sd_bus_message* message, void* self, sd_bus_error*) {
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    if (sd_bus_message_read(message, "sss", &name, &before, &after) >= 0 && std::strcmp(name, kMonitor) == 0 &&
        *after == '\0')
      static_cast<GnomeIdleSource*>(self)->gone_ = true;
    return 0;
  }

  Bus bus_;
  Slot fired_, owner_;  // go before the bus they were made on
  std::uint32_t watch_ = 0;
  bool fired_since_read_ = false;
  bool gone_ = false;
};

std::string Problem(std::string_view what, int result) {
  return std::string(what).append(": ").append(std::strerror(-result));
}

}  // namespace

std::optional<IdleOpening> OpenGnomeIdleSource(std::chrono::milliseconds without_input) {
  sd_bus* opened = nullptr;
  if (sd_bus_open_user(&opened) < 0) return std::nullopt;
  Bus bus(opened);
  sd_bus_set_method_call_timeout(bus.get(), kCallTimeout.count());
  auto source = std::make_unique<GnomeIdleSource>(std::move(bus));
  if (const int result = source->Listen(); result < 0)
    return IdleOpening{nullptr, Problem("cannot listen on the session bus", result)};
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const std::optional<std::string> refused = source->AddWatch(without_input, error);
  const bool offered = !NotOffered(error);
  sd_bus_error_free(&error);
  if (refused && !offered) return std::nullopt;
  if (refused) return IdleOpening{nullptr, "GNOME's idle monitor did not add a watch: " + *refused};
  const int marked = source->TakeMark();
  if (marked == -EEXIST) return IdleOpening{nullptr, std::string(kIdleWatcherAlreadyRuns)};
  if (marked < 0) return IdleOpening{nullptr, Problem("cannot mark the session as watched on its bus", marked)};
  return IdleOpening{std::move(source), {}};
}
