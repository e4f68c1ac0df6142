// wayland_window: an ordinary program's window, for the tests to show things above it and click on
// it. A solid green xdg toplevel of a fixed 400 × 300 pixels, titled "wayland_window". It prints on
// stdout "shown 400x300" once the compositor has shown it, and a line for each left-button press
// and release and each turn of the wheel it is given, where the pointer was on it:
//   pressed X Y
//   released X Y
//   wheel DISTANCE        (positive: down)
// With --inhibit-idle it holds an idle inhibitor on its surface (idle-inhibit-unstable-v1) for as
// long as it runs, as a video player does while it plays, and the desktop is not idle meanwhile.
// It stays until killed or closed; without a desktop, or one without xdg-shell (or the idle
// inhibitors asked for), it prints one line on stderr and ends with status 1.
#include <linux/input-event-codes.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "wayland/client.h"
#include "wayland/solid_surface.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
constexpr std::uint32_t kGreen = 0x00ff00;

struct Window {
  wayland_harness::Client& client;
  wl_surface* surface = nullptr;
  wl_pointer* pointer = nullptr;
  double x = 0, y = 0;  // where the pointer is on the window
  bool closed = false;
  // What went wrong in a handler, which libwayland's C code must not be thrown through.
  std::exception_ptr error = nullptr;
};

void Print(const char* what, double x, double y) {
  std::printf("%s %ld %ld\n", what, std::lround(x), std::lround(y));
  std::fflush(stdout);
}

void Enter(void* data, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
  auto* window = static_cast<Window*>(data);
  window->x = wl_fixed_to_double(x);
  window->y = wl_fixed_to_double(y);
}

void Leave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}

void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) { Enter(data, nullptr, 0, nullptr, x, y); }

void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state) {
  if (button != BTN_LEFT) return;
  const auto* window = static_cast<Window*>(data);
  Print(state == WL_POINTER_BUTTON_STATE_PRESSED ? "pressed" : "released", window->x, window->y);
}

void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
  if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
  std::printf("wheel %ld\n", std::lround(wl_fixed_to_double(value)));
  std::fflush(stdout);
}

void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, std::uint32_t) {}
void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// The seat is bound at version 5, which sends no scrolls in 120ths of a click.
constexpr wl_pointer_listener kPointerListener{.enter = Enter,
                                               .leave = Leave,
                                               .motion = Motion,
                                               .button = Button,
                                               .axis = Axis,
                                               .frame = Frame,
                                               .axis_source = AxisSource,
                                               .axis_stop = AxisStop,
                                               .axis_discrete = AxisDiscrete,
                                               .axis_value120 = nullptr};

// A headless desktop's seat may get its pointer only when a test makes one.
void FollowSeat(Window& window) {
  const bool has_pointer = (window.client.seat_capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (has_pointer && window.pointer == nullptr) {
    window.pointer = wl_seat_get_pointer(window.client.seat);
    wl_pointer_add_listener(window.pointer, &kPointerListener, &window);
  } else if (!has_pointer && window.pointer != nullptr) {
    wl_pointer_destroy(window.pointer);
    window.pointer = nullptr;
  }
}

void SurfaceConfigure(void* data, xdg_surface* shell_surface, std::uint32_t serial) {
  auto* window = static_cast<Window*>(data);
  xdg_surface_ack_configure(shell_surface, serial);
  try {
    wayland_harness::PaintSolid(window->client, window->surface, kWidth, kHeight, kGreen);
  } catch (...) {
    window->error = std::current_exception();
  }
}

constexpr xdg_surface_listener kSurfaceListener{SurfaceConfigure};

// Its size is fixed, so the size a configure suggests is left alone.
void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}

void Close(void* data, xdg_toplevel*) { static_cast<Window*>(data)->closed = true; }

// The shell is bound at version 1, which sends neither bounds nor capabilities.
constexpr xdg_toplevel_listener kToplevelListener{
    .configure = ToplevelConfigure, .close = Close, .configure_bounds = nullptr, .wm_capabilities = nullptr};

void Run(bool inhibit_idle) {
  wayland_harness::Client client;
  if (client.compositor == nullptr || client.xdg_shell == nullptr)
    throw std::runtime_error("the compositor offers no xdg-shell (xdg_wm_base)");
  if (inhibit_idle && client.idle_inhibitors == nullptr)
    throw std::runtime_error("the compositor offers no idle inhibitors (zwp_idle_inhibit_manager_v1)");
  Window window{.client = client};
  window.surface = wl_compositor_create_surface(client.compositor);
  // Held until the client ends, when the compositor destroys it with the surface.
  if (inhibit_idle) zwp_idle_inhibit_manager_v1_create_inhibitor(client.idle_inhibitors, window.surface);
  xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(client.xdg_shell, window.surface);
  xdg_surface_add_listener(shell_surface, &kSurfaceListener, &window);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, &window);
  xdg_toplevel_set_title(toplevel, "wayland_window");
  // The same least and most size tells a tiling desktop such as sway to float the window.
  xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
  xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
  // The first commit, without a buffer, asks for the first configure.
  wl_surface_commit(window.surface);
  while (!window.closed) {
    FollowSeat(window);
    client.Dispatch();
    if (window.error) std::rethrow_exception(window.error);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(argc == 2 && std::string_view(argv[1]) == "--inhibit-idle");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wayland_window: %s\n", error.what());
    return 1;
  }
}
