#pragma once

#include <QTimer>
#include <functional>

// Whether the monitors are lit, as the X server's DPMS extension says: standby, suspend and off are
// all dark. It asks once a second, since Debian 12's libxcb-dpms cannot select DPMS 1.2's
// InfoNotify event. A server without DPMS, as Xvfb, is never asked: its screen is always lit.
class X11MonitorPower {
 public:
  // `changed(lit)` runs within a second of the monitors going dark or lighting up again.
  explicit X11MonitorPower(std::function<void(bool lit)> changed);

 private:
  void Look();

  std::function<void(bool lit)> changed_;
  bool lit_ = true;
  QTimer poll_;
};
