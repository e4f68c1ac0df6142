/*
 * Lists the screen's monitors as rectangles in root window coordinates, and recognises the events
 * after which such a list may be out of date. Each listing waits for the server's answers and no
 * list is kept between calls. Constructing the watcher selects the events on Qt's connection and
 * notes where RandR's event numbers start, which the later test of an event relies on. The two
 * halves share no state, so a caller told of a change has to list again.
 */
#include "display/x11/x11_monitors.h"

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>

#include "display/x11/x11_screen.h"

namespace {

// xcb_get_monitors came with RandR 1.5.
bool HasMonitors(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  if (randr == nullptr || !randr->present) return false;
  const ReplyPointer<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr), &std::free);
  // A server answering 1.4 fails both tests, and so does one that gives no answer.
  return version && (version->major_version > 1 || version->minor_version >= 5);
}

QRect WholeScreen() {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_geometry_reply_t> root(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, X11Root()), nullptr), &std::free);
  return root ? QRect(0, 0, root->width, root->height) : QRect();
}

}  // namespace

std::vector<QRect> Monitors() {
  xcb_connection_t* connection = X11Connection();
  std::vector<QRect> monitors;
  if (HasMonitors(connection)) {
    const ReplyPointer<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, X11Root(), 1), nullptr),
        &std::free);
    if (reply)
      for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
           xcb_randr_monitor_info_next(&it))
        monitors.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
  }
  // Also reached when the request fails, so the list has at least one entry: a null rectangle if
  // the root's geometry cannot be read either.
  if (monitors.empty()) monitors.push_back(WholeScreen());
  return monitors;
}

MonitorChanges::MonitorChanges() {
  xcb_connection_t* connection = X11Connection();
  const xcb_window_t root = X11Root();
  // Added to what Qt's connection hears of the root window already: a client has one mask a window.
  const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr), &std::free);
  const std::uint32_t events = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  if (randr != nullptr && randr->present) {
    randr_ = true;
    // The server assigns this base: with 89, a screen change arrives as 89 and RandR's other
    // notifications as 90.
    randr_first_event_ = randr->first_event;
    // The same as Qt selects for its screens, which this replaces.
    xcb_randr_select_input(connection, root,
                           XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY);
  }
  xcb_flush(connection);
}

bool MonitorChanges::IsChange(const xcb_generic_event_t& event) const {
  // The top bit marks an event sent by another client: 150 becomes 22, ConfigureNotify.
  const std::uint8_t kind = event.response_type & 0x7f;
  if (kind == XCB_CONFIGURE_NOTIFY)
    return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == X11Root();
  return randr_ && (kind == randr_first_event_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                    kind == randr_first_event_ + XCB_RANDR_NOTIFY);
}
