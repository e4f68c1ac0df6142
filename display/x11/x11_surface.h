#pragma once

#include <xcb/xcb.h>

#include <QSize>
#include <array>
#include <memory>

#include "display/qt/scene_host.h"
#include "display/qt/screen.h"
#include "display/x11/x11_item.h"
#include "scene/scale.h"

using X11Items = std::array<std::unique_ptr<X11Item>, kItemCount>;

// The X window the scene stands in, one shape for each way the greeting runs on X11: its own
// top-level window (X11OwnWindow), a screensaver host's window (X11HostWindow), or one monitor's
// window of its own screensaver (X11SaverWindow). The scene and its host are the same in all; what
// start-up asks of the window, and what the server says of it, each shape answers in its own way.
class X11Surface {
 public:
  virtual ~X11Surface() = default;

  // Makes the surface's window with `items` inside it and maps it, whole at once.
  virtual void Show(const X11Items& items) = 0;
  // The window the items stand in, XCB_NONE while there is none.
  virtual xcb_window_t id() const = 0;
  // Its size now, in device pixels.
  virtual QSize size() const = 0;
  // How large the scene shows in it: full size on a screen or a monitor; a preview shows it in
  // miniature.
  virtual SceneScale Scale() const { return SceneScale::FullSize(ScreenDpi()); }

  // What the scene's start-up asks of the window.
  virtual void KeepAboveOthers() = 0;
  virtual void FillScreen() = 0;
  virtual void HidePointer() = 0;

  // Handles `event` where it is about the surface's windows, telling `scene` what it means for the
  // scene; false for any other event.
  virtual bool Handle(const xcb_generic_event_t& event, SceneHost& scene) = 0;
};
