#include "app/idle_source_choice.h"

#include <cstdlib>

#include "display/wayland/wayland_idle_source.h"
#include "display/x11/x11_idle_source.h"

IdleOpening OpenIdleSource(std::chrono::milliseconds without_input) {
  // A Wayland desktop's own signal, or none: its Xwayland server sees only its own clients' input.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return OpenWaylandIdleSource(without_input);
  return OpenX11IdleSource(without_input);
}
