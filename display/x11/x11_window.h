#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "display/qt/scene_host.h"
#include "display/qt/screen.h"
#include "display/x11/x11_item.h"
#include "display/x11/x11_top_level.h"
#include "scene/scale.h"

// The greeting in the X11 room: a bare X window whose background the server paints sky blue by
// itself, with one child window per item in the same visual. Nothing is painted in the client after
// start-up but a changed caption; each tick ends with one flush of the moves it made.
//
// Started plainly it is the greeting's own top-level window. Where a window manager frames it in
// another visual, as Weston frames every window in its 32-bit one, the window is made again in the
// frame's: the server would otherwise composite it into the frame as a whole and report every move
// as damage to one box round all of them.
//
// Started by a screensaver host it stands inside the host's window instead, filling it, and leaves
// everything else to the host: it makes no top-level window, asks for no full screen and no
// stacking, leaves the pointer alone and takes no clicks. It ends when the host's window goes. A
// host's window smaller than its monitor is a preview, where the scene shows in miniature.

// A screensaver host's window as the greeting saw it: a window it can stand in, in that visual, of
// that size.
struct HostWindowView {
  xcb_window_t id;
  X11Visual visual;
  QSize size;
};

class X11Window final : public Window, public QAbstractNativeEventFilter {
 public:
  // Creates the items at the screen's density, then the timers (which start counting), then runs
  // the scene's start-up. Throws std::runtime_error when a timer cannot be started.
  X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers);
  // The same inside the host's window, as LookAtHostWindow saw it.
  X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, const HostWindowView& host);
  ~X11Window() override;
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // Shows the window as start-up left it.
  void Show();

  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  void KeepAboveOthers() override;
  void FillScreen() override;
  void HidePointer() override;
  void EndProgram(int status) override;

  // The X window the items stand in, and the item of kItems[index].
  xcb_window_t id() const;
  const X11Item& item(std::size_t index) const { return *items_[index]; }
  X11Item& item(std::size_t index) { return *items_[index]; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
            std::optional<HostWindowView> host, const SceneScale& scale);
  void ShowOwnWindow(const X11Visual& visual);
  void ShowInsideHost();
  void FollowFrame(xcb_window_t frame);
  bool Handle(const xcb_generic_event_t& event);
  bool HandleHostEvent(const xcb_generic_event_t& event);
  void HostWindowGone();

  std::array<std::unique_ptr<X11Item>, kItemCount> items_;
  QObject timers_owner_;
  SceneHost host_;
  std::optional<HostWindowView> host_window_;
  xcb_window_t sky_ = XCB_NONE;  // inside the host's window
  bool host_window_gone_ = false;
  // The greeting's own window, and the one it replaces until the new one shows.
  std::unique_ptr<X11TopLevel> top_level_, replaced_;
  TopLevelState state_;
  QRect screen_;
  QSize size_;
  std::optional<ScreenFollower> screen_follower_;
};

// What one look at the window `host` finds: a window the greeting can stand in; why it cannot, in one
// sentence (a window already gone is one that does not exist); or that the window went while the
// greeting looked, which is a host ending the screensaver as the greeting starts.
struct HostWindowWentWhileSeen {};
using HostWindowLook = std::variant<HostWindowView, std::string, HostWindowWentWhileSeen>;
HostWindowLook LookAtHostWindow(xcb_window_t host);
