#include "display/x11/x11_host_window.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "display/qt/look.h"
#include "display/x11/x11_monitors.h"
#include "scene/layout.h"

namespace {

std::optional<QSize> SizeOf(xcb_window_t window) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  if (!geometry) return std::nullopt;
  return QSize(geometry->width, geometry->height);
}

// The size of the monitor that holds the middle of `window`, so that each of xscreensaver's windows,
// one per monitor, is its monitor's size; else the first monitor's.
QSize MonitorSizeAround(xcb_window_t window, QSize size) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_translate_coordinates_reply_t> middle(
      xcb_translate_coordinates_reply(
          connection,
          xcb_translate_coordinates(connection, window, X11Root(), static_cast<std::int16_t>(size.width() / 2),
                                    static_cast<std::int16_t>(size.height() / 2)),
          nullptr),
      &std::free);
  const std::vector<QRect> monitors = Monitors();
  if (monitors.empty()) return size;
  if (middle) {
    const QPoint at(middle->dst_x, middle->dst_y);
    for (const QRect& monitor : monitors)
      if (monitor.contains(at)) return monitor.size();
  }
  return monitors.front().size();
}

}  // namespace

SceneScale X11HostWindow::Scale() const {
  const QSize monitor = MonitorSizeAround(host_.id, host_.size);
  return SceneScale::InWindow(ScreenDpi(), {host_.size.width(), host_.size.height()},
                              {monitor.width(), monitor.height()});
}

X11HostWindow::~X11HostWindow() {
  if (sky_ == XCB_NONE) return;
  // The host's window is left as it was found, without the greeting listening to it.
  const std::uint32_t no_events = 0;
  xcb_change_window_attributes(X11Connection(), host_.id, XCB_CW_EVENT_MASK, &no_events);
  xcb_destroy_window(X11Connection(), sky_);
}

// The sky is a window of the greeting's own in the host's: the host's window keeps its attributes,
// and the greeting needs no event but the host window's size and end.
void X11HostWindow::Show(const X11Items& items) {
  xcb_connection_t* connection = X11Connection();
  // Watched first, so that the host's window cannot go unnoticed since the greeting looked at it:
  // it goes after this request, and the server tells of its end, or before, and the request fails.
  const std::uint32_t watched = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, host_.id, XCB_CW_EVENT_MASK, &watched);
  // The size may have changed since the greeting looked.
  size_ = SizeOf(host_.id).value_or(size_);
  sky_ = xcb_generate_id(connection);
  const std::uint32_t sky_pixel = PixelOf(ToQColor(kWindow.colour), host_.visual);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, sky_, host_.id, 0, 0,
                    static_cast<std::uint16_t>(std::max(1, size_.width())),
                    static_cast<std::uint16_t>(std::max(1, size_.height())), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &sky_pixel);
  for (const auto& item : items) item->ShowIn(sky_, host_.visual, false);
  xcb_map_window(connection, sky_);
}

// A host ends the screensaver by destroying its window, at any moment, start-up included.
bool X11HostWindow::Handle(const xcb_generic_event_t& event, SceneHost& scene) {
  switch (event.response_type & 0x7f) {
    // An error, which Qt writes to the host's log where its X11 log is on (Qt 6.4 logs errors as debug
    // messages of qt.qpa.xcb), one line each. One about the host's window says that it went
    // before the greeting watched it. Once the window has gone, every request the greeting still
    // had on its way about the windows inside it fails in turn, and none of those errors is news.
    case 0: {
      const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
      if (host_window_gone_) return true;
      if (error.error_code != XCB_WINDOW || error.resource_id != host_.id) return false;
      HostWindowGone(scene);
      return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (configure.window != host_.id) return false;
      size_ = QSize(configure.width, configure.height);
      const std::uint32_t size[] = {std::max<std::uint32_t>(1, configure.width),
                                    std::max<std::uint32_t>(1, configure.height)};
      xcb_configure_window(X11Connection(), sky_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
      xcb_flush(X11Connection());
      return true;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto& destroy = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
      if (destroy.window != host_.id) return false;
      HostWindowGone(scene);
      return true;
    }
    default: return false;
  }
}

void X11HostWindow::HostWindowGone(SceneHost& scene) {
  host_window_gone_ = true;
  sky_ = XCB_NONE;  // gone with the host's window
  scene.Stop();
  QCoreApplication::exit(0);
}

HostWindowLook LookAtHostWindow(xcb_window_t host) {
  xcb_connection_t* connection = X11Connection();
  // Both questions go before either answer is read. The window may still go between the server's
  // two answers: seen once, it is no mistake of the host's.
  const xcb_get_window_attributes_cookie_t attributes_asked = xcb_get_window_attributes(connection, host);
  const xcb_get_geometry_cookie_t geometry_asked = xcb_get_geometry(connection, host);
  const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, attributes_asked, nullptr), &std::free);
  const ReplyPointer<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometry_asked, nullptr),
                                                        &std::free);
  char id[32];
  std::snprintf(id, sizeof id, "0x%x", host);
  const std::string window = std::string("the screensaver's window ") + id;
  if (!attributes) return window + " does not exist";
  const std::optional<X11Visual> visual = DrawableVisualOf(*attributes);
  if (!visual) return window + " has colours the greeting cannot draw in";
  if (!geometry) return HostWindowWentWhileSeen{};
  return HostWindowView{host, *visual, QSize(geometry->width, geometry->height)};
}
