#pragma once

#include <QSize>

#include "display/wayland/sky_shell.h"
#include "xdg-shell-client-protocol.h"

// The sky as a toplevel window, full screen on the output the compositor chooses, with the title
// and application id a dock or task switcher shows it by.
class FullScreenShell final : public SkyShell {
 public:
  FullScreenShell(WaylandConnection& wayland, wl_surface* surface, SkyShellEvents events);
  ~FullScreenShell() override;
  FullScreenShell(const FullScreenShell&) = delete;
  FullScreenShell& operator=(const FullScreenShell&) = delete;

 private:
  static const xdg_surface_listener kSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;

  WaylandConnection& wayland_;
  SkyShellEvents events_;
  xdg_surface* xdg_surface_;
  xdg_toplevel* toplevel_;
  QSize size_;  // the toplevel's, until its surface's configure makes it current
};
