#pragma once

#include <QCoreApplication>
#include <QTimer>

#include "room_support.h"

// Runs the message loop until something ends it or `ms` pass; returns the loop's exit status, or
// kStillRunning. The deadline dies with the call, so it cannot end a later test's loop.
inline int RunLoopFor(int ms) {
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
  deadline.start(ms);
  return QCoreApplication::exec();
}
