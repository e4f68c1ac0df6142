#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>
#include <span>

#include "display/qt/scene_host.h"
#include "display/x11/x11_item.h"
#include "display/x11/x11_monitor_power.h"
#include "display/x11/x11_own_window.h"
#include "display/x11/x11_surface.h"

// The greeting in the X11 room: a bare X window whose background the server paints sky blue by
// itself, with one child window per item in the same visual. Nothing is painted in the client after
// start-up but a changed caption; each tick ends with one flush of the moves it made. Which window
// that is, and what the server says of it, is the surface's (x11_surface.h): the greeting's own, a
// screensaver host's, or one monitor's of its own screensaver. While the monitors are off, the
// scene is held.
class X11Window final : public Window, public QAbstractNativeEventFilter {
 public:
  // Creates the items at the screen's density, then the timers (which start counting), then runs
  // the scene's start-up in `surface`. Throws std::runtime_error when a timer cannot be started.
  X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
            std::unique_ptr<X11Surface> surface = std::make_unique<X11OwnWindow>());
  ~X11Window() override;
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // Shows the window as start-up left it.
  void Show();

  int Width() const override { return surface_->size().width(); }
  int Height() const override { return surface_->size().height(); }
  void KeepAboveOthers() override { surface_->KeepAboveOthers(); }
  void FillScreen() override { surface_->FillScreen(); }
  void HidePointer() override { surface_->HidePointer(); }
  void EndProgram(int status) override;

  // The X window the items stand in, and the item of kItems[index].
  xcb_window_t id() const { return surface_->id(); }
  const X11Item& item(std::size_t index) const { return *items_[index]; }
  X11Item& item(std::size_t index) { return *items_[index]; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  X11Window(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
            std::unique_ptr<X11Surface>&& surface, const SceneScale& scale);

  X11Items items_;
  std::unique_ptr<X11Surface> surface_;
  QObject timers_owner_;
  SceneHost host_;
  X11MonitorPower monitor_power_;
};
