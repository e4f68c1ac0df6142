#pragma once

#include <wayland-client.h>

#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

class WaylandConnection;

// What the desktop does with the sky, as its shell tells it.
struct SkyShellEvents {
  // The size to take, in surface coordinates, already acknowledged: the next commit answers it.
  std::function<void(QSize size)> configured;
  // The compositor closed the surface, as it does when its output goes; it shows no more.
  std::function<void()> closed;
  // The user asked to close the window, as a window manager's close button does.
  std::function<void()> close_requested;
};

// The role that makes the sky a surface the desktop shows over a whole output: where the compositor
// offers layers, a surface on the overlay layer, above every window and panel; elsewhere a
// toplevel window set full screen, which other windows can still cover. Nothing of the surface
// shows before its first configure.
class SkyShell {
 public:
  virtual ~SkyShell() = default;
};

// The size a configure asks for, where a width or height of 0 leaves it to the client: that one is
// the output's.
QSize SizeOrOutputs(std::uint32_t width, std::uint32_t height, QSize output);

// Gives `surface` the role that shows it, as the sky's owner wants it shown.
using SkyRole = std::function<std::unique_ptr<SkyShell>(wl_surface* surface, SkyShellEvents events)>;

// The greeting's own sky: on the overlay layer where there are layers, else full screen, on the
// output the compositor chooses.
std::unique_ptr<SkyShell> MakeSkyShell(WaylandConnection& wayland, wl_surface* surface, SkyShellEvents events);
