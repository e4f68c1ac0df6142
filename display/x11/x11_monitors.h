#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <cstdint>
#include <vector>

// The monitors of the screen Qt runs on, as RandR reports them: each one's part of the root window.
// Where the server has no RandR 1.5 or reports no monitor, the whole screen is one.
std::vector<QRect> Monitors();

// Tells which events say that the monitors may have changed. A change of outputs or modes brings
// RandR's screen change; a monitor a user sets or deletes with xrandr --setmonitor brings only a
// ConfigureNotify of the root window.
class MonitorChanges {
 public:
  // From now on the server sends both to Qt's connection.
  MonitorChanges();
  bool IsChange(const xcb_generic_event_t& event) const;

 private:
  bool randr_ = false;
  std::uint8_t randr_first_event_ = 0;
};
