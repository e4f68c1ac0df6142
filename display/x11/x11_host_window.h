#pragma once

#include <string>
#include <variant>

#include "display/x11/x11_screen.h"
#include "display/x11/x11_surface.h"

// A screensaver host's window as the greeting saw it: a window it can stand in, in that visual, of
// that size.
struct HostWindowView {
  xcb_window_t id;
  X11Visual visual;
  QSize size;
};

// What one look at the window `host` finds: a window the greeting can stand in; why it cannot, in one
// sentence (a window already gone is one that does not exist); or that the window went while the
// greeting looked, which is a host ending the screensaver as the greeting starts.
struct HostWindowWentWhileSeen {};
using HostWindowLook = std::variant<HostWindowView, std::string, HostWindowWentWhileSeen>;
HostWindowLook LookAtHostWindow(xcb_window_t host);

// Started by a screensaver host, the greeting stands inside the host's window, filling it and
// following its size, and leaves everything else to the host: it makes no top-level window, asks for
// no full screen and no stacking, leaves the pointer alone and takes no clicks. It ends when the
// host's window goes, even as it starts.
class X11HostWindow final : public X11Surface {
 public:
  explicit X11HostWindow(const HostWindowView& host) : host_(host), size_(host.size) {}
  ~X11HostWindow() override;
  X11HostWindow(const X11HostWindow&) = delete;
  X11HostWindow& operator=(const X11HostWindow&) = delete;

  void Show(const X11Items& items) override;
  // The sky: the greeting's own window inside the host's.
  xcb_window_t id() const override { return sky_; }
  QSize size() const override { return size_; }
  // In miniature where the host's window is smaller than the monitor it shows on: a preview. A
  // window that changes size later keeps this scale.
  SceneScale Scale() const override;
  // The host stacks its window, sizes it and owns the pointer over it.
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override {}
  bool Handle(const xcb_generic_event_t& event, SceneHost& scene) override;

 private:
  void HostWindowGone(SceneHost& scene);

  HostWindowView host_;
  QSize size_;
  xcb_window_t sky_ = XCB_NONE;
  bool host_window_gone_ = false;
};
