#pragma once

#include <QDBusConnection>
#include <QEventLoop>
#include <QObject>
#include <chrono>
#include <optional>

#include "wayland_requests.h"

// The bench's own ear on GNOME's idle signal: a watch of Mutter's idle monitor at the --idle
// watcher's idle time, as the watcher adds one, which Mutter times alike from the same input. Its
// signal comes through Qt's event loop, which needs the program's QCoreApplication.
class GnomeIdleProbe : public QObject {
  Q_OBJECT

 public:
  // Adds the watch on `bus`, the shell's; throws std::runtime_error when Mutter refuses it.
  GnomeIdleProbe(QDBusConnection bus, std::chrono::milliseconds idle_time);

  // The stamp of the watch's next firing, on libwayland's clock, taken as the signal is read.
  // Throws std::runtime_error when it does not fire within `timeout`.
  LogStamp WaitForIdle(std::chrono::milliseconds timeout);

 private slots:
  void Fired(uint watch);

 private:
  QDBusConnection bus_;
  uint watch_ = 0;
  std::optional<LogStamp> fired_at_;
  QEventLoop loop_;
};
