#include "app/idle_source_choice.h"

#include <cstdlib>

#include "display/gnome/gnome_idle_source.h"
#include "display/gnome/gnome_screen_blank.h"
#include "display/wayland/wayland_idle_source.h"
#include "display/x11/x11_idle_source.h"

IdleOpening OpenIdleSource(std::chrono::milliseconds without_input) {
  // GNOME's own monitor first, on Wayland and on X11: it hears every device and honours the
  // session's inhibitors, which its Xwayland's idle time would not.
  if (std::optional<IdleOpening> gnome = OpenGnomeIdleSource(without_input)) {
    if (gnome->source) gnome->notice = ScreenBlankNotice(without_input);
    return std::move(*gnome);
  }
  // Another Wayland desktop's own signal, or none: its Xwayland server sees only its own clients'
  // input.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return OpenWaylandIdleSource(without_input);
  return OpenX11IdleSource(without_input);
}
