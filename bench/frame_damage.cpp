/*
 * Counts the damage an X server reports on one window over a period, through a connection of its
 * own, and returns the averages per 10 ms tick.
 */
#include "frame_damage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <stdexcept>

namespace {

constexpr std::chrono::milliseconds kTick(10);

}  // namespace

// Raw rectangles are what the server damages, one event each, before any merging: the count says
// how many pieces a compositor that listens so would repaint.
DamagePerTick DamageOver(const std::string& display_name, x11_harness::XWindow window,
                         std::chrono::milliseconds period) {
  x11_harness::XConnection observer(display_name);
  Display* display = observer.display();
  int event_base = 0, error_base = 0;
  if (!XDamageQueryExtension(display, &event_base, &error_base))
    throw std::runtime_error("the X server " + display_name + " has no DAMAGE extension");
  const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
  // Makes sure the server has handled the request before the clock starts.
  XSync(display, False);
  const auto start = std::chrono::steady_clock::now(), end = start + period;
  double rectangles = 0, pixels = 0;
  for (auto now = start; now < end; now = std::chrono::steady_clock::now()) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != event_base + XDamageNotify) continue;
      const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
      ++rectangles;
      pixels += static_cast<double>(notice.area.width) * notice.area.height;
    }
    // Waiting on the socket is right only once XPending has found Xlib's own queue empty.
    pollfd events{ConnectionNumber(display), POLLIN, 0};
    // The cast rounds down, so with 0.4 ms left the timeout would be 0 and the loop would spin;
    // adding 1 avoids that.
    poll(&events, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1);
  }
  XDamageDestroy(display, damage);
  XSync(display, False);
  // Divides by the time that really passed: 1,400 rectangles in 1.0 s are 100 ticks, so 14 a tick.
  const double ticks = std::chrono::duration<double>(std::chrono::steady_clock::now() - start) / kTick;
  return {rectangles / ticks, pixels / ticks};
}
