#pragma once

#include <QSize>
#include <cstdint>
#include <optional>

#include "display/wayland/sky_shell.h"
#include "xdg-shell-client-protocol.h"

// The sky as a toplevel window, full screen on `output` (a registry name) or, where none is named, on
// the one the compositor chooses: Mutter puts every such window on its primary monitor. It has the
// title and application id a dock or task switcher shows it by.
class FullScreenShell final : public SkyShell {
 public:
  FullScreenShell(WaylandConnection& wayland, wl_surface* surface, std::optional<std::uint32_t> output,
                  SkyShellEvents events);
  ~FullScreenShell() override;
  FullScreenShell(const FullScreenShell&) = delete;
  FullScreenShell& operator=(const FullScreenShell&) = delete;

  // The compositor gives a toplevel the keyboard as it focuses it: there is nothing to ask.
  void AskForKeyboard() override {}

 private:
  static const xdg_surface_listener kSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;

  WaylandConnection& wayland_;
  std::optional<std::uint32_t> output_;
  SkyShellEvents events_;
  xdg_surface* xdg_surface_;
  xdg_toplevel* toplevel_;
  QSize size_;  // the toplevel's, until its surface's configure makes it current
};
