#include "app/idle_source_choice.h"

#include <cstdlib>

#include "display/gnome/gnome_idle_source.h"
#include "display/gnome/gnome_screen_blank.h"
#include "display/x11/x11_idle_source.h"

IdleOpening OpenIdleSource(std::chrono::milliseconds without_input) {
  // GNOME's own monitor first, on Wayland and on X11: it hears every device and honours the
  // session's inhibitors, which its Xwayland's idle time would not.
  if (std::optional<IdleOpening> gnome = OpenGnomeIdleSource(without_input)) {
    if (gnome->source) gnome->notice = ScreenBlankNotice(without_input);
    return std::move(*gnome);
  }
  // The next step hears Wayland desktops' own signals; until then one says so rather than watch the
  // Xwayland server, which sees only its own clients' input.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return {nullptr, "this Wayland desktop offers no idle signal the greeting knows yet"};
  return OpenX11IdleSource(without_input);
}
