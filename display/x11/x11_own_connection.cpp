/*
 * Connects to the display the environment names and words a failure by whether DISPLAY is set.
 */
#include "display/x11/x11_own_connection.h"

#include <cstdlib>

X11Opening ConnectToX11Display() {
  X11OwnConnection connection(xcb_connect(nullptr, nullptr));
  // xcb_connect never returns null: a failed connection is still an object, which its owner must
  // disconnect on return.
  if (!xcb_connection_has_error(connection.get())) return {std::move(connection), {}};
  const char* display = std::getenv("DISPLAY");
  return {nullptr, display == nullptr ? "no display: DISPLAY is not set"
                                      : std::string("cannot open the display \"").append(display).append("\"")};
}
