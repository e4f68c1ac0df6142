#pragma once

#include <QCoreApplication>
#include <exception>
#include <memory>
#include <utility>

#include "display/qt/error_report.h"
#include "scene/timers.h"

// Creates a room's window, which creates its items and timers and runs the scene's start-up, shows
// it and runs the message loop until the greeting ends; returns the exit status. A window that
// cannot be created is reported, with status 1. `where` goes to the window's constructor.
template <class RoomWindow, class... Where>
int RunGreeting(Clock& clock, RandomSource& random, Where&&... where) {
  std::unique_ptr<RoomWindow> window;
  try {
    window = std::make_unique<RoomWindow>(clock, random, kTimers, std::forward<Where>(where)...);
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
    return 1;
  }
  window->Show();
  return QCoreApplication::exec();
}
