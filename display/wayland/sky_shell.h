#pragma once

#include <wayland-client.h>

#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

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

// Where the sky stands, and whether it asks for the keyboard there.
struct ShellPlace {
  std::optional<std::uint32_t> output = std::nullopt;  // the registry name; none: the compositor chooses
  // On the overlay layer the sky takes the keyboard from every window where it asks; a toplevel has
  // it whenever the compositor focuses it, asked or not.
  bool takes_keyboard = false;
};

// The role that makes the sky a surface the desktop shows over a whole output: where the compositor
// offers layers, a surface on the overlay layer, above every window and panel; elsewhere a
// toplevel window set full screen, which some compositors keep above every window and panel while
// it has the keyboard (GNOME), and which other windows can cover once they take it. Nothing of the
// surface shows before its first configure.
class SkyShell {
 public:
  virtual ~SkyShell() = default;
  // Asks for the keyboard as placed once more, where the shell lets a surface ask.
  virtual void AskForKeyboard() = 0;
};

// The size a configure asks for, where a width or height of 0 leaves it to the client: that one is
// the output's.
QSize SizeOrOutputs(std::uint32_t width, std::uint32_t height, QSize output);

// Gives `surface` the role that shows it, as the sky's owner wants it shown.
using SkyRole = std::function<std::unique_ptr<SkyShell>(wl_surface* surface, SkyShellEvents events)>;

// The output of that registry name as a request names it; nullptr, which leaves it to the compositor,
// where none is named or it is gone.
wl_output* OutputProxy(const WaylandConnection& wayland, std::optional<std::uint32_t> name);

// The greeting's own sky at `place`: on the overlay layer where there are layers, else full screen.
std::unique_ptr<SkyShell> MakeSkyShell(WaylandConnection& wayland, wl_surface* surface, ShellPlace place,
                                       SkyShellEvents events);
