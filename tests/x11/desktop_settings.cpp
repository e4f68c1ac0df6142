/*
 * Replaces the root window's whole resource property with a single Xft.dpi line, so resources
 * published there before are gone, and syncs so that the server has it on return.
 */
#include "x11/desktop_settings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace x11_harness {

void SetDesktopDpi(XConnection& connection, int dpi) {
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(connection.display(), connection.root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XSync(connection.display(), False);
}

}  // namespace x11_harness
