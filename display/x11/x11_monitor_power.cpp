#include "display/x11/x11_monitor_power.h"

#include <xcb/dpms.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "display/x11/x11_screen.h"

namespace {

constexpr auto kPollInterval = std::chrono::seconds(1);

// The extension must be there before any of its requests is sent: xcb closes a connection that
// sends a request of an extension the server lacks.
bool ServerHasDpms(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_dpms_id);
  if (extension == nullptr || !extension->present) return false;
  const ReplyPointer<xcb_dpms_capable_reply_t> capable(
      xcb_dpms_capable_reply(connection, xcb_dpms_capable(connection), nullptr), &std::free);
  return capable && capable->capable;
}

}  // namespace

X11MonitorPower::X11MonitorPower(std::function<void(bool lit)> changed) : changed_(std::move(changed)) {
  if (!ServerHasDpms(X11Connection())) return;
  QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
  poll_.start(kPollInterval);
}

void X11MonitorPower::Look() {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_dpms_info_reply_t> info(xcb_dpms_info_reply(connection, xcb_dpms_info(connection), nullptr),
                                                 &std::free);
  if (!info) return;
  const bool lit = info->power_level == XCB_DPMS_DPMS_MODE_ON;
  if (std::exchange(lit_, lit) != lit) changed_(lit);
}
