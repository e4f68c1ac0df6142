#pragma once

#include <wayland-client.h>

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "layer-shell-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

class QSocketNotifier;

// A monitor as the compositor describes it, with its integer scale, its mode's size and, where the
// compositor tells them (xdg-output), its top-left corner and size in the desktop's layout, in
// surface coordinates. It is known by its registry name: the proxy goes with global_remove, and a
// later output may get the same address.
struct WaylandOutput {
  wl_output* output;
  std::uint32_t name;  // the registry's
  int scale = 1;
  zxdg_output_v1* xdg_output = nullptr;
  QPoint position{};
  QSize mode{};          // in device pixels
  QSize logical_size{};  // empty until xdg-output tells it

  // Its size in surface coordinates, as a surface that covers it has.
  QSize SurfaceSize() const;
};

// What the room hears of the keyboards of every seat. A surface is nullptr where it has been
// destroyed since.
struct KeyboardEvents {
  std::function<void(wl_surface* surface)> entered = {};
  std::function<void(wl_surface* surface)> left = {};
  // A key went down on the surface the keyboard last entered.
  std::function<void()> pressed = {};
};

// What the room hears of the pointers of every seat. Places are the surface's own coordinates.
struct PointerEvents {
  std::function<void(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at)> entered = {};
  std::function<void(wl_surface* surface)> left = {};
  // The pointer moved over the surface it last entered.
  std::function<void(QPointF at)> moved = {};
  // A Linux button code (BTN_LEFT …), pressed or released.
  std::function<void(std::uint32_t button, bool pressed)> button = {};
  // A wheel turned, or a touchpad scrolled.
  std::function<void()> scrolled = {};
};

// The greeting's connection to the Wayland compositor: the globals the room uses, the outputs and
// the seats' pointers, and its part in Qt's event loop. Events are read and dispatched as
// libwayland asks, whenever the display's socket has some, and requests go out before the loop
// sleeps; while the compositor reads none, they wait until the socket takes them again. A broken
// connection is one line on stderr and the end of the loop with status 1.
class WaylandConnection final : public QObject {
 public:
  // The compositor WAYLAND_DISPLAY names, once its globals are known; nullptr where there is none.
  // Throws NoAnswer (compositor_socket.h) where it does not answer within kAnswerTime.
  static std::unique_ptr<WaylandConnection> Open();
  ~WaylandConnection() override;
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  // Whether the room can stand here: surfaces, subsurfaces, shared memory, the viewporter, and a
  // shell that shows a surface over a whole output.
  bool FitsRoom() const;
  // Whether the compositor offers wlroots' layers, where a surface can stand above every window.
  bool OffersLayerShell() const { return layer_shell_ != nullptr; }
  // Whether a toplevel set full screen stands above every window and panel while it has the
  // keyboard, and loses the keyboard to whatever the desktop shows above it: as on GNOME, whose
  // Mutter tells itself by its own shell's global (gtk_shell1). Weston 14 keeps its panel above a
  // full-screen window.
  bool KeepsFullScreenAbove() const { return gnome_shell_offered_; }

  // From here on the display's events are handled in Qt's event loop, until LeaveEventLoop.
  void JoinEventLoop();
  void LeaveEventLoop();
  // Sends the requests made so far, or as much of them as the socket takes now; the rest goes once
  // it takes more.
  void Flush();
  // Runs `step`, a handler of the compositor's events or of the loop's, so that a failure in it
  // (no memory, too many files) crosses neither libwayland's C code nor Qt's loop: it is one line
  // on stderr and the end of the loop with status 1.
  template <class Step>
  void Guard(Step&& step) noexcept {
    try {
      step();
    } catch (const std::exception& error) {
      Fail(error.what());
    } catch (...) {
      Fail("unknown error");
    }
  }

  wl_compositor* compositor() const { return compositor_; }
  wl_subcompositor* subcompositor() const { return subcompositor_; }
  wl_shm* shm() const { return shm_; }
  wp_viewporter* viewporter() const { return viewporter_; }
  zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
  xdg_wm_base* wm_base() const { return wm_base_; }
  // nullptr where the compositor sends only integer scales.
  wp_fractional_scale_manager_v1* fractional_scale() const { return fractional_scale_; }
  const std::vector<WaylandOutput>& outputs() const { return outputs_; }
  // The output of that registry name; nullptr once its global_remove has come.
  const WaylandOutput* Output(std::uint32_t name) const;
  // The registry name of the output an event names; nullopt for one already gone.
  std::optional<std::uint32_t> OutputName(const wl_output* output) const;
  // The size a surface takes on the output of that name, or on the first output where it is gone or
  // none is named; empty where there is none.
  QSize OutputSize(std::optional<std::uint32_t> name) const;

  void SetPointerEvents(PointerEvents events) { pointer_events_ = std::move(events); }
  void SetKeyboardEvents(KeyboardEvents events) { keyboard_events_ = std::move(events); }
  // Called when an output comes or goes, or changes its scale.
  void SetOutputsChanged(std::function<void()> changed) { outputs_changed_ = std::move(changed); }

 private:
  struct Seat {
    WaylandConnection* connection;
    wl_seat* seat;
    std::uint32_t name;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
  };

  explicit WaylandConnection(wl_display* display);
  void Bind(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
  void GlobalRemove(std::uint32_t name);
  void AddOutput(wl_registry* registry, std::uint32_t name, std::uint32_t version);
  void AddSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version);
  void FollowPosition(WaylandOutput& output);
  WaylandOutput* Known(const wl_output* output);
  WaylandOutput* Following(const zxdg_output_v1* xdg_output);
  void ReadAndDispatch();
  void Broke();
  // Says `what` went wrong, once, and ends the loop with status 1, once it runs.
  void Fail(const char* what) noexcept;

  static const wl_registry_listener kRegistryListener;
  static const wl_output_listener kOutputListener;
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  static const zxdg_output_v1_listener kXdgOutputListener;
  static const xdg_wm_base_listener kWmBaseListener;

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  zwlr_layer_shell_v1* layer_shell_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  wp_fractional_scale_manager_v1* fractional_scale_ = nullptr;
  zxdg_output_manager_v1* xdg_output_manager_ = nullptr;
  std::vector<WaylandOutput> outputs_;
  std::vector<std::unique_ptr<Seat>> seats_;
  PointerEvents pointer_events_;
  KeyboardEvents keyboard_events_;
  std::function<void()> outputs_changed_;
  QSocketNotifier* notifier_ = nullptr;
  QSocketNotifier* writable_ = nullptr;  // enabled while requests wait for room in the socket
  bool gnome_shell_offered_ = false;
  bool broken_ = false;
  bool failed_ = false;
};
