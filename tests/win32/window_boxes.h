#pragma once

// Where windows stand, as Windows reports it.
#include <windows.h>

inline int WidthOf(const RECT& box) { return box.right - box.left; }
inline int HeightOf(const RECT& box) { return box.bottom - box.top; }

// `window`'s box in the coordinates of `parent`'s client area.
inline RECT BoxIn(HWND window, HWND parent) {
  RECT box;
  GetWindowRect(window, &box);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&box), 2);
  return box;
}

// The whole of the monitor `window` is on.
inline RECT MonitorOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcMonitor;
}
