/*
 * Adds an idle watch to Mutter over D-Bus and stamps its firing: WaitForIdle runs an event loop
 * that ends when Fired sees this watch's id or the deadline passes.
 */
#include "gnome_idle_probe.h"

#include <QDBusMessage>
#include <QTimer>
#include <stdexcept>

namespace {

const QString kService = "org.gnome.Mutter.IdleMonitor";
const QString kPath = "/org/gnome/Mutter/IdleMonitor/Core";
const QString kInterface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

GnomeIdleProbe::GnomeIdleProbe(QDBusConnection bus, std::chrono::milliseconds idle_time) : bus_(std::move(bus)) {
  // Subscribed before the watch exists, so that no firing is missed.
  if (!bus_.connect(kService, kPath, kInterface, "WatchFired", this, SLOT(Fired(uint))))
    throw std::runtime_error("cannot hear Mutter's idle monitor");
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "AddIdleWatch");
  call.setArguments({QVariant::fromValue(static_cast<qulonglong>(idle_time.count()))});
  const QDBusMessage reply = bus_.call(call);
  if (reply.type() != QDBusMessage::ReplyMessage)
    throw std::runtime_error("Mutter refused an idle watch: " + reply.errorMessage().toStdString());
  watch_ = reply.arguments().value(0).toUInt();
}

LogStamp GnomeIdleProbe::WaitForIdle(std::chrono::milliseconds timeout) {
  // Drops the stamp of any firing handled before this call, which a timeout would otherwise
  // return.
  fired_at_.reset();
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop_, &QEventLoop::quit);
  deadline.start(timeout);
  loop_.exec();
  // Both endings quit the loop alike; only the stamp tells them apart.
  if (!fired_at_) throw std::runtime_error("Mutter's idle watch did not fire in time");
  return *fired_at_;
}

void GnomeIdleProbe::Fired(uint watch) {
  if (watch != watch_) return;
  fired_at_ = LogStampNow();
  loop_.quit();
}
