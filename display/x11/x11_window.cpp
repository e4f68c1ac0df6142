#include "display/x11/x11_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "display/qt/look.h"
#include "display/x11/x11_screen.h"

namespace {

template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

Qt::MouseButton AsQtButton(xcb_button_t button) {
  switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    default: return Qt::NoButton;
  }
}

std::optional<QSize> SizeOf(xcb_window_t window) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  if (!geometry) return std::nullopt;
  return QSize(geometry->width, geometry->height);
}

// The moves a handler made go to the server together, once per tick.
void SendMoves() { xcb_flush(X11Connection()); }

std::array<std::unique_ptr<X11Item>, kItemCount> CreateItems(const SceneScale& scale) {
  SubstituteWindowsFaces();
  std::array<std::unique_ptr<X11Item>, kItemCount> items;
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = std::make_unique<X11Item>(scale.item(i));
  return items;
}

// The size of the monitor that holds the middle of `window`, as Qt reads RandR's monitors, so that
// each of xscreensaver's windows, one per monitor, is its monitor's size; else the primary screen's.
QSize MonitorSizeAround(xcb_window_t window, QSize size) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_translate_coordinates_reply_t> middle(
      xcb_translate_coordinates_reply(
          connection,
          xcb_translate_coordinates(connection, window, X11Root(), static_cast<std::int16_t>(size.width() / 2),
                                    static_cast<std::int16_t>(size.height() / 2)),
          nullptr),
      &std::free);
  const QScreen* screen = middle ? QGuiApplication::screenAt(QPoint(middle->dst_x, middle->dst_y)) : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : size;
}

// The scene in the host's window at the size it first has: in miniature where that is a preview. A
// window that changes size later keeps this scale.
SceneScale ScaleIn(const HostWindowView& host) {
  const QSize monitor = MonitorSizeAround(host.id, host.size);
  return SceneScale::InWindow(ScreenDpi(), {host.size.width(), host.size.height()}, {monitor.width(), monitor.height()});
}

Scene::Items AsSceneItems(const std::array<std::unique_ptr<X11Item>, kItemCount>& items) {
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) scene_items[i] = items[i].get();
  return scene_items;
}

}  // namespace

X11Window::X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers)
    : X11Window(clock, random, timers, std::nullopt, SceneScale::FullSize(ScreenDpi())) {}

X11Window::X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                     const HostWindowView& host)
    : X11Window(clock, random, timers, std::optional(host), ScaleIn(host)) {}

X11Window::X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                     std::optional<HostWindowView> host, const SceneScale& scale)
    : items_(CreateItems(scale)),
      host_(*this, AsSceneItems(items_), clock, random, SendMoves, scale.jumps()),
      host_window_(host) {
  const WindowLayout layout = ScaledFor(kWindow, ScreenDpi());
  screen_ = QRect(layout.left, layout.top, layout.width, layout.height);
  size_ = host ? host->size : screen_.size();
  QCoreApplication::instance()->installNativeEventFilter(this);
  host_.Start(timers_owner_, timers);
}

X11Window::~X11Window() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  if (sky_ != XCB_NONE) {
    // The host's window is left as it was found, without the greeting listening to it.
    const std::uint32_t no_events = 0;
    xcb_change_window_attributes(X11Connection(), host_window_->id, XCB_CW_EVENT_MASK, &no_events);
    xcb_destroy_window(X11Connection(), sky_);
  }
  replaced_.reset();
  top_level_.reset();
  xcb_flush(X11Connection());
}

xcb_window_t X11Window::id() const { return host_window_ ? sky_ : top_level_ ? top_level_->id() : XCB_NONE; }

// Everything is made before the window maps, so that the greeting shows whole at once: the sky,
// which the server paints by itself from the window's background pixel wherever no item stands,
// and the items inside it. Nothing else shows in between, not even for a moment.
void X11Window::Show() {
  if (host_window_)
    ShowInsideHost();
  else
    ShowOwnWindow(RootVisual());
  xcb_flush(X11Connection());
}

void X11Window::ShowOwnWindow(const X11Visual& visual) {
  replaced_ = std::move(top_level_);
  top_level_ = std::make_unique<X11TopLevel>(visual, QRect(screen_.topLeft(), size_), state_);
  for (auto& item : items_) item->ShowIn(top_level_->id(), visual, true);
  xcb_map_window(X11Connection(), top_level_->id());
}

// The sky is a window of the greeting's own in the host's: the host's window keeps its attributes,
// and the greeting needs no event but the host window's size and end.
void X11Window::ShowInsideHost() {
  xcb_connection_t* connection = X11Connection();
  // Watched first, so that the host's window cannot go unnoticed since the greeting looked at it:
  // it goes after this request, and the server tells of its end, or before, and the request fails.
  const std::uint32_t watched = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, host_window_->id, XCB_CW_EVENT_MASK, &watched);
  // The size may have changed since the greeting looked.
  size_ = SizeOf(host_window_->id).value_or(size_);
  sky_ = xcb_generate_id(connection);
  const X11Visual& visual = host_window_->visual;
  const std::uint32_t sky_pixel = PixelOf(ToQColor(kWindow.colour), visual);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, sky_, host_window_->id, 0, 0,
                    static_cast<std::uint16_t>(std::max(1, size_.width())),
                    static_cast<std::uint16_t>(std::max(1, size_.height())), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &sky_pixel);
  for (auto& item : items_) item->ShowIn(sky_, visual, false);
  xcb_map_window(connection, sky_);
}

void X11Window::KeepAboveOthers() { state_.above_others = !host_window_; }

void X11Window::FillScreen() {
  if (host_window_) return;
  state_.fills_screen = true;
  screen_follower_.emplace([this](const QRect& screen) {
    screen_ = screen;
    size_ = screen.size();
    if (!top_level_) return;
    // Without a window manager the full-screen state alone leaves the window at its old size.
    const std::uint32_t geometry[] = {static_cast<std::uint32_t>(screen.x()), static_cast<std::uint32_t>(screen.y()),
                                      static_cast<std::uint32_t>(screen.width()),
                                      static_cast<std::uint32_t>(screen.height())};
    xcb_configure_window(X11Connection(), top_level_->id(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    xcb_flush(X11Connection());
  });
}

void X11Window::HidePointer() { state_.pointer_hidden = !host_window_; }

void X11Window::EndProgram(int status) { QCoreApplication::exit(status); }

bool X11Window::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  return type == "xcb_generic_event_t" && Handle(*static_cast<const xcb_generic_event_t*>(message));
}

// Presses on an item go to the item's own window, so a press on the greeting's is on the
// background; the window it replaces takes clicks until the new one shows.
bool X11Window::Handle(const xcb_generic_event_t& event) {
  if (host_window_) return HandleHostEvent(event);
  if (!top_level_) return false;
  const auto ours = [this](xcb_window_t window) {
    return window == top_level_->id() || (replaced_ && window == replaced_->id());
  };
  switch (event.response_type & 0x7f) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
      const auto& button = reinterpret_cast<const xcb_button_press_event_t&>(event);
      if (!ours(button.event)) return false;
      const bool pressed = (event.response_type & 0x7f) == XCB_BUTTON_PRESS;
      pressed ? host_.Pressed(AsQtButton(button.detail)) : host_.Released(AsQtButton(button.detail));
      return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (configure.window != top_level_->id()) return ours(configure.window);
      size_ = QSize(configure.width, configure.height);
      return true;
    }
    case XCB_REPARENT_NOTIFY: {
      const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
      if (reparent.window != top_level_->id()) return ours(reparent.window);
      FollowFrame(reparent.parent);
      return true;
    }
    // The new window shows: the one it replaces can go.
    case XCB_EXPOSE: {
      const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
      if (expose.window != top_level_->id()) return ours(expose.window);
      top_level_->StopListeningToExposures();
      replaced_.reset();
      xcb_flush(X11Connection());
      return true;
    }
    // A window manager closing the window ends the greeting as a click on the background does.
    case XCB_CLIENT_MESSAGE: {
      const auto& client_message = reinterpret_cast<const xcb_client_message_event_t&>(event);
      if (!top_level_->IsCloseRequest(client_message)) return false;
      EndProgram(0);
      return true;
    }
    default: return false;
  }
}

// A frame in another visual that the room can draw in: the window is made again in the frame's.
void X11Window::FollowFrame(xcb_window_t frame) {
  if (frame == X11Root()) return;
  const std::optional<X11Visual> visual = DrawableVisualOf(frame);
  if (!visual || visual->depth == top_level_->visual().depth) return;
  ShowOwnWindow(*visual);
  xcb_flush(X11Connection());
}

// A host ends the screensaver by destroying its window, at any moment, start-up included.
bool X11Window::HandleHostEvent(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    // An error, which Qt writes to the host's log where its X11 log is on (Qt 6.4 logs errors as debug
    // messages of qt.qpa.xcb), one line each. One about the host's window says that it went
    // before the greeting watched it. Once the window has gone, every request the greeting still
    // had on its way about the windows inside it fails in turn, and none of those errors is news.
    case 0: {
      const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
      if (host_window_gone_) return true;
      if (error.error_code != XCB_WINDOW || error.resource_id != host_window_->id) return false;
      HostWindowGone();
      return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (configure.window != host_window_->id) return false;
      size_ = QSize(configure.width, configure.height);
      const std::uint32_t size[] = {std::max<std::uint32_t>(1, configure.width),
                                    std::max<std::uint32_t>(1, configure.height)};
      xcb_configure_window(X11Connection(), sky_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
      xcb_flush(X11Connection());
      return true;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto& destroy = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
      if (destroy.window != host_window_->id) return false;
      HostWindowGone();
      return true;
    }
    default: return false;
  }
}

void X11Window::HostWindowGone() {
  host_window_gone_ = true;
  sky_ = XCB_NONE;  // gone with the host's window
  host_.Stop();
  EndProgram(0);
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
