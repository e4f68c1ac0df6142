/*
 * Finds the screen by walking the server's list to the number in $DISPLAY.
 */
#include "display/x11/x11_default_screen.h"

#include <cstdlib>

const xcb_screen_t* X11DefaultScreen(xcb_connection_t* connection) {
  char* host = nullptr;
  int display = 0, number = 0;
  if (xcb_parse_display(nullptr, &host, &display, &number)) std::free(host);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Counts down while stepping: for screen 1, one screen is passed before number reaches 0.
  for (; screens.rem > 0; --number, xcb_screen_next(&screens))
    if (number == 0) return screens.data;
  return nullptr;
}

xcb_window_t X11RootOf(xcb_connection_t* connection) { return X11DefaultScreen(connection)->root; }
