#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>

#include "temp_dir.h"
#include "wayland_desktop.h"
#include "x11/image.h"
#include "x11/unprivileged_user.h"

// GNOME's desktop: a headless GNOME Shell on virtual monitors of the given size side by side, the
// first its primary with the top bar, and Xwayland running from the start, on a session bus and in a home of its own, so that it neither
// reads nor writes the user's settings. It runs as a system user of the tests' own, as sway does,
// and its bus lets the test's user in too: the test speaks to the shell over that bus. What the
// monitor shows is seen through the shell's screenshots, with or without the pointer; the pointer
// and keyboard are those of one remote-desktop session, which the shell feeds as its own devices to
// Wayland and X clients alike.
class GnomeDesktop : public WaylandDesktop {
 public:
  // Returns once the shell takes clients and X clients on its Xwayland, shows its desktop rather
  // than its Overview, and its session's pointer and keyboard are there; throws std::runtime_error
  // when it does not within a few seconds.
  GnomeDesktop(int width, int height, int monitors = 1);
  ~GnomeDesktop() override;

  // What the monitors show now, side by side; throws std::runtime_error when the shell takes no
  // screenshot.
  x11_harness::Image Screenshot() const override;
  // The same with the pointer drawn where it is, as the user sees it.
  x11_harness::Image ScreenshotWithPointer() const;

  // The pointer moved onto `point` of the monitor, as a mouse moves it.
  void MovePointer(x11_harness::Point point);
  // A left click where the pointer is, as a mouse's button gives it.
  void Click();
  // A tap of the key of that evdev code (KEY_* of linux/input-event-codes.h), pressed and released.
  void TapKey(int code);
  // Opens or closes the Overview through the shell's own property, which no key or pointer touches.
  void SetOverviewActive(bool active);

  // This desktop's connection to the shell's session bus, for calls and signals of the test's own.
  QDBusConnection Bus() const { return QDBusConnection(bus_); }

 private:
  // The shell's answer to `method` of `interface` on `path`: its first value; throws
  // std::runtime_error when the shell refuses the call.
  QVariant Call(const QString& service, const QString& path, const QString& interface, const QString& method,
                const QVariantList& arguments) const;
  x11_harness::Image Shoot(bool with_pointer) const;
  void Notify(const QString& method, const QVariantList& arguments) const;

  x11_harness::UnprivilegedUser user_;
  TempDir home_;
  TempDir screenshots_;
  QString bus_;  // the name of this desktop's connection to its session bus
  QString remote_desktop_;  // the path of the remote-desktop session
  x11_harness::Point pointer_{0, 0};
};

// Whether `shot`, taken with the pointer, shows the pointer's arrow with its tip at `tip`: its black
// body below and right of the tip.
bool PointerDrawnAt(const x11_harness::Image& shot, x11_harness::Point tip);
