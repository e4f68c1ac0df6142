#pragma once

// A real X11Window on the test's X server, in the greeting's own window by default, with the rooms'
// tests' clock, whose monotonic time is the real one.
#include <QSize>
#include <cstdlib>
#include <variant>

#include "display/x11/x11_host_window.h"
#include "display/x11/x11_screen.h"
#include "display/x11/x11_window.h"
#include "fakes.h"
#include "room_support.h"
#include "qt_printers.h"
#include "run_loop.h"
#include "x11/xvfb_server.h"

// After this the server has done every request the room sent before it.
inline void WaitForServer() {
  xcb_connection_t* connection = X11Connection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The screen the test's X server starts with.
inline const QSize kTestScreen{1024, 768};

struct X11Scene {
  X11Scene() : window(clock, random, kTimers) {}
  // Inside a screensaver host's window, as the greeting saw it, or as it sees it now.
  explicit X11Scene(const HostWindowView& host)
      : window(clock, random, kTimers, std::make_unique<X11HostWindow>(host)) {}
  explicit X11Scene(xcb_window_t host) : X11Scene(std::get<HostWindowView>(LookAtHostWindow(host))) {}
  // In any other surface, such as one monitor's of the greeting's own screensaver.
  explicit X11Scene(std::unique_ptr<X11Surface> surface) : window(clock, random, kTimers, std::move(surface)) {}

  X11Item* Item(std::size_t index) { return &window.item(index); }
  const X11Item* Item(std::size_t index) const { return &window.item(index); }

  // The tests share one connection and one server, and the next test's host window may get the id
  // this one's had. The room lets go of its windows in requests it has not yet sent when it goes;
  // were the test to destroy the host before the server has them, the host's end would still be
  // told to the room, and taken by the next scene for its own host's.
  struct ServerCatchesUp {
    ~ServerCatchesUp() { WaitForServer(); }
  };
  ServerCatchesUp catches_up;  // first, so that it waits once the window has gone

  TestClock clock;
  RandomSource random{clock};
  X11Window window;
};
