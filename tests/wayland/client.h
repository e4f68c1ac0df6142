#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

struct org_kde_kwin_fake_input;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct zwp_idle_inhibit_manager_v1;

namespace wayland_harness {

// Where one of the desktop's outputs lies in its layout, in logical pixels, and what it shows, in
// device pixels.
struct Output {
  wl_output* proxy = nullptr;
  zxdg_output_v1* xdg_output = nullptr;  // where the compositor offers its place in the layout this way
  int x = 0, y = 0;
  int width = 0, height = 0;  // its current mode
  int scale = 1;
};

// A connection to the desktop that WAYLAND_DISPLAY names, for the tests' own small clients, with
// the globals they use bound where the compositor offers them; those it does not offer stay null.
class Client {
 public:
  // Throws std::runtime_error when there is no desktop to connect to.
  Client();
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  wl_display* display() const { return display_; }

  // Sends what is queued and handles events until the compositor has answered all of it. Throws
  // std::runtime_error when the connection breaks, with the compositor's reason where it gave one.
  void Roundtrip();
  // Waits for events and handles them, with the same errors as Roundtrip.
  void Dispatch();

  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  // What the seat has now, WL_SEAT_CAPABILITY_POINTER and so on: on a desktop without input
  // devices, a pointer comes and goes with the tests' own.
  std::uint32_t seat_capabilities = 0;
  // The first output: the one at the top left corner of the layout, where the tests' places are. A
  // compositor need not announce it first (sway 1.10 announces the second output first). nullptr
  // where there is no output.
  const Output* output() const { return first_; }
  xdg_wm_base* xdg_shell = nullptr;
  zwlr_layer_shell_v1* layer_shell = nullptr;
  zwlr_virtual_pointer_manager_v1* virtual_pointers = nullptr;
  org_kde_kwin_fake_input* fake_input = nullptr;
  zxdg_output_manager_v1* xdg_outputs = nullptr;
  zwp_idle_inhibit_manager_v1* idle_inhibitors = nullptr;
  std::vector<std::unique_ptr<Output>> outputs;  // every output announced, in that order

 private:
  [[noreturn]] void Broken() const;

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  const Output* first_ = nullptr;
};

}  // namespace wayland_harness
