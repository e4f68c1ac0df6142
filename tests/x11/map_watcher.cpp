#include "x11/map_watcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

#include "x11/window_geometry.h"

namespace x11_harness {

namespace {

// A window manager may map its frame before or after the window inside it, and the inner map is not
// reported to the root, so the tree is searched again after every change and every little while.
constexpr auto kRescanInterval = std::chrono::milliseconds(50);

std::optional<long> PidOf(Display* display, Window window, Atom pid_atom) {
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) != Success)
    return std::nullopt;
  std::optional<long> pid;
  if (data != nullptr && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
  if (data != nullptr) XFree(data);
  return pid;
}

std::optional<Window> FindViewableWindowOf(XConnection& connection, Window parent, long pid, Atom pid_atom) {
  std::optional<Window> found;
  for (const Window child : ChildrenOf(connection, parent)) {
    // The program's own windows inside its window (Qt marks them with its pid too) are never the
    // one a window manager maps, so the search does not go into a window of the program.
    if (PidOf(connection.display(), child, pid_atom) == pid) {
      if (Viewable(connection, child)) found = child;
    } else {
      found = FindViewableWindowOf(connection, child, pid, pid_atom);
    }
    if (found) break;
  }
  return found;
}

}  // namespace

MapWatcher::MapWatcher(XConnection& connection) : connection_(connection) {
  XSelectInput(connection_.display(), connection_.root(), SubstructureNotifyMask);
  XSync(connection_.display(), False);
}

MapWatcher::~MapWatcher() {
  XSelectInput(connection_.display(), connection_.root(), NoEventMask);
  XSync(connection_.display(), True);
}

std::optional<XWindow> MapWatcher::WaitForWindowOf(pid_t pid, std::chrono::milliseconds timeout) {
  Display* display = connection_.display();
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    while (XPending(display) > 0) {  // the events only wake the loop; the tree says what is mapped
      XEvent event;
      XNextEvent(display, &event);
    }
    if (const auto window = FindViewableWindowOf(connection_, connection_.root(), pid, pid_atom)) return window;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd events{ConnectionNumber(display), POLLIN, 0};
    poll(&events, 1, static_cast<int>(std::min(left, kRescanInterval).count()));
  }
}

}  // namespace x11_harness
