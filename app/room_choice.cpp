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
  const bool on_wayland = chosen.empty() ? !Environment("WAYLAND_DISPLAY").empty() : chosen == "wayland";
  if (!on_wayland) return nullptr;
  const std::string_view named = Environment("WAYLAND_DISPLAY");
  const std::string name = named.empty() ? "wayland-0" : std::string(named);
  std::unique_ptr<WaylandConnection> wayland;
  try {
    wayland = WaylandConnection::Open();
  } catch (const NoAnswer&) {
    // A compositor is there but hung; an X server beside it, as its Xwayland, would show the greeting
    // on no desktop either.
    std::fprintf(stderr, "%s: the Wayland display \"%s\" did not answer within %lld seconds\n",
                 program_invocation_short_name, name.c_str(), static_cast<long long>(kAnswerTime.count()));
    std::exit(1);
  }
  const bool x_display = !Environment("DISPLAY").empty();
  if (!wayland && !x_display) {
    std::fprintf(stderr, "%s: cannot connect to the Wayland display \"%s\"\n", program_invocation_short_name,
                 name.c_str());
    std::exit(1);
  }
  if (!wayland || !wayland->FitsRoom()) return nullptr;
  if (!ChoosesWaylandRoom({chosen, x_display, wayland->OffersLayerShell(), saver})) return nullptr;
  return wayland;
}
