#include "x11_idle_to_frame.h"

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>
#include <poll.h>

#include <chrono>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "idle_rounds.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/screen_mode.h"
#include "x11/x_connection.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;

namespace {

constexpr x11_harness::Rect kLeft{0, 0, 1920, 1080}, kRight{1920, 0, 1920, 1080};
// The idle time and then some for the screensaver to show.
constexpr auto kShowTimeout = std::chrono::seconds(kIdleSeconds) + 10s;

using Clock = std::chrono::steady_clock;

// The bench's own ear on the X server: an alarm on its IDLETIME counter at the watcher's idle time,
// as the watcher sets one, so that the server tells both in the same pass over its alarms; and the
// root's children mapped, where the screensaver's windows show. Both come on one connection, read
// as they come, so that each is timed alike.
class ServerEvents {
 public:
  explicit ServerEvents(const std::string& display) : x_(display) {
    int error_base = 0, major = 0, minor = 0;
    if (!XSyncQueryExtension(x_.display(), &sync_events_, &error_base) ||
        !XSyncInitialize(x_.display(), &major, &minor))
      throw std::runtime_error("the X server has no XSync");
    XSyncAlarmAttributes alarm{};
    alarm.trigger.counter = IdleTime();
    alarm.trigger.value_type = XSyncAbsolute;
    XSyncIntToValue(&alarm.trigger.wait_value, kIdleSeconds * 1000);
    alarm.trigger.test_type = XSyncPositiveTransition;
    XSyncIntToValue(&alarm.delta, 0);
    alarm.events = True;
    XSyncCreateAlarm(x_.display(),
                     XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType | XSyncCADelta | XSyncCAEvents,
                     &alarm);
    XSelectInput(x_.display(), x_.root(), SubstructureNotifyMask);
    XSync(x_.display(), False);
  }

  // When the alarm next comes.
  Clock::time_point Idle() {
    while (true) {
      const auto [event, at] = Next();
      if (event.type == sync_events_ + XSyncAlarmNotify) return at;
    }
  }

  // When the last of the monitors' windows maps: override-redirect windows of the root, which the
  // X11 room maps with their sky and every item drawn, so that the server shows each whole at once.
  Clock::time_point AllMapped() {
    std::set<Window> mapped;
    while (true) {
      const auto [event, at] = Next();
      if (event.type != MapNotify || !event.xmap.override_redirect) continue;
      mapped.insert(event.xmap.window);
      if (mapped.size() == kX11Monitors) return at;
    }
  }

 private:
  XSyncCounter IdleTime() {
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(x_.display(), &count);
    XSyncCounter idle_time = None;
    for (int i = 0; i < count; ++i)
      if (std::string(counters[i].name) == "IDLETIME") idle_time = counters[i].counter;
    if (counters != nullptr) XSyncFreeSystemCounterList(counters);
    if (idle_time == None) throw std::runtime_error("the X server has no IDLETIME counter");
    return idle_time;
  }

  std::pair<XEvent, Clock::time_point> Next() {
    const auto deadline = Clock::now() + kShowTimeout;
    while (XPending(x_.display()) == 0) {
      pollfd ready{ConnectionNumber(x_.display()), POLLIN, 0};
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left <= 0ms || poll(&ready, 1, static_cast<int>(left.count())) == 0)
        throw std::runtime_error("the X server told nothing of the idle time or the screensaver in time");
    }
    const Clock::time_point at = Clock::now();
    XEvent event;
    XNextEvent(x_.display(), &event);
    return {event, at};
  }

  x11_harness::XConnection x_;
  int sync_events_ = 0;
};

}  // namespace

std::vector<double> IdleToFrameOnX11() {
  x11_harness::XvfbServer server(kLeft.width + kRight.width, kLeft.height);
  x11_harness::SetMonitor(server.display_name(), "left", kLeft, "screen");
  x11_harness::SetMonitor(server.display_name(), "right", kRight, "none");
  ServerEvents events(server.display_name());
  x11_harness::XConnection typist(server.display_name());
  x11_harness::ChildProcess watcher(
      {GREETING_BINARY, "--idle", std::to_string(kIdleSeconds)},
      x11_harness::Environment().Set("DISPLAY", server.display_name()).Unset("WAYLAND_DISPLAY").Entries());
  return IdleRounds(
      watcher,
      [&] {
        const Clock::time_point idle = events.Idle();
        return std::chrono::duration<double, std::milli>(events.AllMapped() - idle).count();
      },
      [&] { x11_harness::TapKey(typist, "space"); });
}
