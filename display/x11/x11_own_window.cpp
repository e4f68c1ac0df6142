#include "display/x11/x11_own_window.h"

#include <QCoreApplication>

#include "display/x11/x11_screen.h"
#include "scene/layout.h"

namespace {

Qt::MouseButton AsQtButton(xcb_button_t button) {
  switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    default: return Qt::NoButton;
  }
}

}  // namespace

X11OwnWindow::X11OwnWindow() {
  const WindowLayout layout = ScaledFor(kWindow, ScreenDpi());
  screen_ = QRect(layout.left, layout.top, layout.width, layout.height);
  size_ = screen_.size();
}

void X11OwnWindow::Show(const X11Items& items) {
  items_ = &items;
  ShowIn(RootVisual());
}

void X11OwnWindow::ShowIn(const X11Visual& visual) {
  replaced_ = std::move(top_level_);
  top_level_ = std::make_unique<X11TopLevel>(visual, QRect(screen_.topLeft(), size_), state_);
  for (const auto& item : *items_) item->ShowIn(top_level_->id(), visual, true);
  xcb_map_window(X11Connection(), top_level_->id());
}

void X11OwnWindow::FillScreen() {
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

// Presses on an item go to the item's own window, so a press on the greeting's is on the
// background; the window it replaces takes clicks until the new one shows.
bool X11OwnWindow::Handle(const xcb_generic_event_t& event, SceneHost& scene) {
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
      pressed ? scene.Pressed(AsQtButton(button.detail)) : scene.Released(AsQtButton(button.detail));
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
      QCoreApplication::exit(0);
      return true;
    }
    default: return false;
  }
}

// A frame in another visual that the room can draw in: the window is made again in the frame's.
void X11OwnWindow::FollowFrame(xcb_window_t frame) {
  if (frame == X11Root()) return;
  const std::optional<X11Visual> visual = DrawableVisualOf(frame);
  if (!visual || visual->depth == top_level_->visual().depth) return;
  ShowIn(*visual);
  xcb_flush(X11Connection());
}
