#include "app/idle_source_choice.h"

#include <cstdlib>

#include "display/gnome/gnome_idle_source.h"
#include "display/gnome/gnome_screen_blank.h"
#include "display/wayland/wayland_idle_source.h"
#include "display/wayland/wayland_session_claim.h"
#include "display/x11/x11_idle_source.h"
#include "display/x11/x11_session_claim.h"

IdleOpening OpenIdleSource(std::chrono::milliseconds without_input) {
  // One watcher in a session, whichever idle signal it hears: the claim comes first, by the session's
  // own means, so that a second watcher is turned away before it looks for any.
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const bool wayland = wayland_display != nullptr && *wayland_display != '\0';
  TakenClaim taken = wayland ? ClaimWaylandSession() : ClaimX11Session();
  if (!taken.claim) return {nullptr, std::move(taken.problem)};
  // Then the first idle source the desktop offers. GNOME's own monitor first, on Wayland and on X11:
  // it hears every device and honours the session's inhibitors, which its Xwayland's idle time would
  // not. Elsewhere on Wayland the compositor's own, never its Xwayland server's, which sees only its
  // own clients' input.
  IdleOpening opening;
  if (std::optional<IdleOpening> gnome = OpenGnomeIdleSource(without_input)) {
    opening = std::move(*gnome);
    if (opening.source) opening.notice = ScreenBlankNotice(without_input);
  } else {
    opening = wayland ? OpenWaylandIdleSource(without_input) : OpenX11IdleSource(without_input);
  }
  opening.claim = std::move(taken.claim);
  return opening;
}
