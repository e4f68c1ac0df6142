/*
 * Narrows the choice step by step: the environment first, then a real connection, then what the
 * compositor offers. A nullptr sends the caller on to Qt's own display, and any connection already
 * opened closes with it. A hung compositor, or no display at all, ends the process here.
 */
#include "app/room_choice.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/wayland/compositor_socket.h"
#include "display/wayland/wayland_connection.h"

namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandRoomConnection(bool saver) {
  const std::string_view chosen = Environment("QT_QPA_PLATFORM");
  // QT_QPA_PLATFORM, when set, decides alone: with "xcb" no connection is tried, even where
  // WAYLAND_DISPLAY is set.
  const bool on_wayland = chosen.empty() ? !Environment("WAYLAND_DISPLAY").empty() : chosen == "wayland";
  if (!on_wayland) return nullptr;
  std::unique_ptr<WaylandConnection> wayland;
  try {
    wayland = WaylandConnection::Open();
  } catch (const NoAnswer& hung) {
    // A compositor is there but hung; an X server beside it, as its Xwayland, would show the greeting
    // on no desktop either.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, hung.what());
    std::exit(1);
  }
  const bool x_display = !Environment("DISPLAY").empty();
  if (!wayland && !x_display) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, CannotConnect().c_str());
    std::exit(1);
  }
  // With DISPLAY set, a Wayland display that did not answer also falls back here.
  if (!wayland || !wayland->FitsRoom()) return nullptr;
  if (!ChoosesWaylandRoom({chosen, x_display, wayland->OffersLayerShell(), saver})) return nullptr;
  return wayland;
}
