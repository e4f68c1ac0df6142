#pragma once

#include <xcb/xcb.h>

// The screen $DISPLAY names, as xcb_connect chose it, on any connection to its server; nullptr where
// the server has no such screen.
const xcb_screen_t* X11DefaultScreen(xcb_connection_t* connection);
// Its root window.
xcb_window_t X11RootOf(xcb_connection_t* connection);
