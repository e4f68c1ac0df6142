#include "app/room_choice.h"

#include <cstdlib>
#include <string_view>

#include "display/wayland/wayland_connection.h"

namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandRoomConnection() {
  const std::string_view chosen = Environment("QT_QPA_PLATFORM");
  const bool on_wayland = chosen.empty() ? !Environment("WAYLAND_DISPLAY").empty() : chosen == "wayland";
  if (!on_wayland) return nullptr;
  auto wayland = WaylandConnection::Open();
  if (!wayland || !wayland->FitsRoom()) return nullptr;
  if (!ChoosesWaylandRoom({chosen, !Environment("DISPLAY").empty(), wayland->OffersLayerShell()})) return nullptr;
  return wayland;
}
