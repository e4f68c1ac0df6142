/*
 * Connects to a Wayland compositor and gathers, before the constructor returns, the globals that
 * the test programs use. The registry calls Global for each announced interface, which binds the
 * known ones and attaches the listeners that store what outputs and the seat report. The
 * constructor needs its steps in order: a first round trip brings the globals, then the outputs
 * get their xdg-output objects, then a second round trip brings their properties, from which the
 * first output is chosen. After that, callers drive events through Roundtrip and Dispatch, which
 * both turn a failure into an exception through Broken.
 */
#include "wayland/client.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "fake-input-client-protocol.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "layer-shell-client-protocol.h"
#include "virtual-pointer-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace wayland_harness {

namespace {

// Binds `interface` at the version offered, or at `highest` if the compositor knows a later one: the
// highest whose events the tests' clients handle, since an event without a handler aborts the client.
template <typename Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
            std::uint32_t highest) {
  // A seat offered at version 8 with a highest of 5 is bound at 5; offered at 3, it is bound at 3,
  // since asking for more than was offered is a protocol error.
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, highest)));
}

// wlroots 0.18 says 0, 0 here for every output; xdg-output's place is the one there, where offered.
void OutputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                    const char*, const char*, std::int32_t) {
  auto* output = static_cast<Output*>(data);
  // The xdg-output position wins in either order: an earlier geometry is overwritten by
  // LogicalPosition, a later one is dropped here.
  if (output->xdg_output != nullptr) return;
  output->x = x;
  output->y = y;
}

void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
  // An output may list several modes; without this test the last one listed would replace the size
  // in use.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* output = static_cast<Output*>(data);
  output->width = width;
  output->height = height;
}

// Nothing needs this end-of-batch mark, because the constructor's second round trip takes in the
// whole batch before anyone reads the output.
void OutputDone(void*, wl_output*) {}

void OutputScale(void* data, wl_output*, std::int32_t factor) { static_cast<Output*>(data)->scale = factor; }

// The output is bound at version 2, which sends neither its name nor its description.
constexpr wl_output_listener kOutputListener{.geometry = OutputGeometry,
                                             .mode = OutputMode,
                                             .done = OutputDone,
                                             .scale = OutputScale,
                                             .name = nullptr,
                                             .description = nullptr};

void LogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->x = x;
  output->y = y;
}

// Bound at version 1, which sends neither a name nor a description either.
constexpr zxdg_output_v1_listener kXdgOutputListener{.logical_position = LogicalPosition,
                                                     .logical_size = [](void*, zxdg_output_v1*, std::int32_t,
                                                                        std::int32_t) {},
                                                     .done = [](void*, zxdg_output_v1*) {},
                                                     .name = nullptr,
                                                     .description = nullptr};

// Each event carries the full set of capabilities, so it replaces the stored value; one that went
// away simply drops out.
void SeatCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  static_cast<Client*>(data)->seat_capabilities = capabilities;
}

void SeatName(void*, wl_seat*, const char*) {}

constexpr wl_seat_listener kSeatListener{SeatCapabilities, SeatName};

// A shell whose pings go unanswered takes its client for hung.
void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }

constexpr xdg_wm_base_listener kShellListener{Ping};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* client = static_cast<Client*>(data);
  // A view makes the comparisons below compare characters; two plain C strings would compare as
  // addresses.
  const std::string_view offered(interface);
  if (offered == wl_compositor_interface.name) {
    client->compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
  } else if (offered == wl_shm_interface.name) {
    client->shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  } else if (offered == wl_seat_interface.name && client->seat == nullptr) {
    // The first seat wins: a further one fails the null test above and matches no later branch.
    client->seat = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
    wl_seat_add_listener(client->seat, &kSeatListener, client);
  } else if (offered == wl_output_interface.name) {
    // The listener data here, and later first_, point at the Output itself, so it lives on the
    // heap, where growth of the vector does not move it.
    Output& output = *client->outputs.emplace_back(std::make_unique<Output>());
    output.proxy = Bind<wl_output>(registry, name, wl_output_interface, version, 2);
    wl_output_add_listener(output.proxy, &kOutputListener, &output);
  } else if (offered == zxdg_output_manager_v1_interface.name) {
    client->xdg_outputs = Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 1);
  } else if (offered == xdg_wm_base_interface.name) {
    client->xdg_shell = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(client->xdg_shell, &kShellListener, nullptr);
  } else if (offered == zwlr_layer_shell_v1_interface.name) {
    client->layer_shell = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 1);
  } else if (offered == zwlr_virtual_pointer_manager_v1_interface.name) {
    client->virtual_pointers = Bind<zwlr_virtual_pointer_manager_v1>(registry, name, zwlr_virtual_pointer_manager_v1_interface,
                                                  version, 2);
  } else if (offered == zwp_idle_inhibit_manager_v1_interface.name) {
    client->idle_inhibitors =
        Bind<zwp_idle_inhibit_manager_v1>(registry, name, zwp_idle_inhibit_manager_v1_interface, version, 1);
  } else if (offered == org_kde_kwin_fake_input_interface.name) {
    client->fake_input = Bind<org_kde_kwin_fake_input>(registry, name, org_kde_kwin_fake_input_interface, version, 4);
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

// The tests' clients live shorter than any global they use.
constexpr wl_registry_listener kRegistryListener{Global, GlobalRemove};

}  // namespace

Client::Client() : display_(wl_display_connect(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the Wayland desktop: " + std::string(strerror(errno)));
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  Roundtrip();  // the globals
  // This waits until the first round trip is over because the registry may announce an output
  // before the xdg-output manager, so Global could not do it while binding.
  if (xdg_outputs != nullptr)
    for (const auto& output : outputs) {
      output->xdg_output = zxdg_output_manager_v1_get_xdg_output(xdg_outputs, output->proxy);
      zxdg_output_v1_add_listener(output->xdg_output, &kXdgOutputListener, output.get());
    }
  Roundtrip();  // what the outputs and the shell say once bound
  // Compares y before x, so the topmost output wins and the leftmost among equals. Outputs at
  // (1920, 0) and (0, 0) compare as (0, 1920) and (0, 0), which picks the second; (0, 1080) loses
  // to (1920, 0), as 1080 is more than 0.
  const auto corner = std::ranges::min_element(
      outputs, [](const auto& a, const auto& b) { return std::pair(a->y, a->x) < std::pair(b->y, b->x); });
  // With no outputs min_element returns end(), which must not be dereferenced, and first_ stays
  // null.
  if (corner != outputs.end()) first_ = corner->get();
}

Client::~Client() { wl_display_disconnect(display_); }

void Client::Roundtrip() {
  if (wl_display_roundtrip(display_) < 0) Broken();
}

void Client::Dispatch() {
  if (wl_display_dispatch(display_) < 0) Broken();
}

// Works out why the connection failed. The display keeps its error after a failed call, so it can
// still be read here.
void Client::Broken() const {
  const wl_interface* interface = nullptr;
  std::uint32_t object = 0;
  const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &object);
  // An interface is known when the compositor reported a protocol error on an object the client
  // has: code 2 on object 7, a wl_surface, reads "error 2 on wl_surface@7". Otherwise, as when the
  // socket was closed, the display's own errno value below tells the reason.
  if (interface != nullptr)
    throw std::runtime_error("the compositor refused a request: error " + std::to_string(code) + " on " +
                             interface->name + "@" + std::to_string(object));
  throw std::runtime_error("lost the Wayland desktop: " + std::string(strerror(wl_display_get_error(display_))));
}

}  // namespace wayland_harness
