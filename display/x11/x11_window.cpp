#include "display/x11/x11_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <cstdlib>
#include <memory>

#include "display/qt/look.h"
#include "display/x11/x11_screen.h"

namespace {

std::array<X11Item*, kItemCount> CreateItems(QWindow& window, int dpi) {
  SubstituteWindowsFaces();
  std::array<X11Item*, kItemCount> items{};
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i] = new X11Item(ScaledFor(kItems[i], dpi), window);
  return items;
}

Scene::Items AsSceneItems(const std::array<X11Item*, kItemCount>& items) {
  Scene::Items scene_items{};
  std::copy(items.begin(), items.end(), scene_items.begin());
  return scene_items;
}

// The moves a handler made go to the server together, once per tick.
void SendMoves() { xcb_flush(X11Connection()); }

}  // namespace

X11Window::X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers)
    : items_(CreateItems(*this, ScreenDpi())),
      host_(*this, AsSceneItems(items_), clock, random, SendMoves) {
  const WindowLayout layout = ScaledFor(kWindow, ScreenDpi());
  setFlags(Qt::Window | Qt::FramelessWindowHint);
  setTitle(QString::fromUtf8(layout.title));
  setGeometry(layout.left, layout.top, layout.width, layout.height);
  host_.Start(*this, timers);
}

// The X windows are made only now, with the flags start-up gave: Qt makes a window afresh if its
// stay-on-top flag changes after it was made, and that would lose the items' windows inside it.
// Everything is made before the window maps, so that the greeting shows whole at once: the sky,
// which the server paints by itself from the window's background pixel wherever no item stands,
// and the items inside it. Nothing else shows in between, not even for a moment.
void X11Window::Show() {
  if (screen_follower_) CoverScreen(screen()->geometry());
  create();
  const std::uint32_t sky = PixelOf(ToQColor(kWindow.colour));
  xcb_change_window_attributes(X11Connection(), static_cast<xcb_window_t>(winId()), XCB_CW_BACK_PIXEL, &sky);
  for (X11Item* item : items_) item->Show();
  // Not QWindow::show(), which would clear the full-screen state on X11.
  setVisible(true);
}

void X11Window::KeepAboveOthers() { setFlag(Qt::WindowStaysOnTopHint); }

void X11Window::FillScreen() {
  screen_follower_.emplace(*this, [this](const QRect& screen) {
    if (isVisible()) CoverScreen(screen);
  });
}

// A borderless window that fills the screen covers panels too: on X11 that is the full-screen
// state. Without a window manager the full-screen request alone leaves the window at its old size,
// so the geometry comes from the screen.
void X11Window::CoverScreen(const QRect& screen) {
  setGeometry(screen);
  setWindowStates(windowStates() | Qt::WindowFullScreen);
}

// Items inherit the window's blank cursor: X gives a window without one its parent's.
void X11Window::HidePointer() { setCursor(Qt::BlankCursor); }

void X11Window::EndProgram(int status) { QCoreApplication::exit(status); }

// Once the window shows, the server repaints by itself whatever a move uncovers; telling the
// client of every such strip and every move would wake it several times a tick for nothing.
void X11Window::exposeEvent(QExposeEvent*) {
  if (listens_to_repaints_ && isExposed()) StopListeningToRepaints();
}

void X11Window::StopListeningToRepaints() {
  listens_to_repaints_ = false;
  xcb_connection_t* connection = X11Connection();
  const auto id = static_cast<xcb_window_t>(winId());
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
  if (attributes) {
    // The window keeps hearing of its own size, which the screen decides.
    const std::uint32_t events = attributes->your_event_mask & ~std::uint32_t{XCB_EVENT_MASK_EXPOSURE};
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &events);
  }
  for (X11Item* item : items_) item->ListenToClicksOnly();
  xcb_flush(connection);
}

// Presses on an item go to the item's own window, so a press here is on the background.
void X11Window::mousePressEvent(QMouseEvent* event) { host_.Pressed(event->button()); }

void X11Window::mouseReleaseEvent(QMouseEvent* event) { host_.Released(event->button()); }

// A window manager closing the window ends the greeting as a click on the background does. The
// window stays, so that no tick still on its way meets items whose windows are gone.
void X11Window::closeEvent(QCloseEvent* event) {
  event->ignore();
  QCoreApplication::exit(0);
}
