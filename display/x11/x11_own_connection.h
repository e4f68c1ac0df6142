#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

// A connection of the program's own to the X server $DISPLAY names, beside no toolkit's: what the
// --idle watcher holds its session's claim and hears the idle time on.
struct X11ConnectionEnd {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using X11OwnConnection = std::unique_ptr<xcb_connection_t, X11ConnectionEnd>;

// The connection, or why there is none, in one sentence: no DISPLAY, or a display that does not
// take it.
struct X11Opening {
  X11OwnConnection connection;
  std::string problem;
};
X11Opening ConnectToX11Display();
