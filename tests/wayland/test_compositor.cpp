/*
 * Runs a small Wayland server inside the test, so that the test can play the compositor and see
 * how a client reacts. Nothing moves on its own: RunUntil drives the event loop, and with it the
 * requests, the refresh timer and the flushing of events. Globals create objects through Make,
 * whose requests arrive at Dispatch and go to the handler stored for that object. A surface's
 * commits pass into the Sky record of its role, which the test reads, and answers through calls
 * such as Configure, Close and GiveKeyboard.
 */
#include "wayland/test_compositor.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server-protocol.h>
#include <wayland-server.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "layer-shell-server-protocol.h"
#include "viewporter-server-protocol.h"
#include "xdg-shell-server-protocol.h"

using namespace std::chrono_literals;

namespace wayland_harness {

namespace {

// About 62 refreshes a second (1000 / 16), close to the 60 Hz that the outputs announce.
constexpr int kRefreshMilliseconds = 16;

// GNOME's own shell global, by its name alone: what the room looks for, and binds nothing of.
const wl_interface kGtkShellInterface{"gtk_shell1", 1, 0, nullptr, 0, nullptr};

// Request arguments arrive as wl_object pointers, and libwayland keeps that object at the start of
// the resource, so the address is the same; null stays null.
wl_resource* AsResource(wl_object* object) { return reinterpret_cast<wl_resource*>(object); }

// Wayland's event times are 32-bit milliseconds from an arbitrary start, so cutting off the upper
// bits is allowed; the value wraps after some 49 days.
std::uint32_t Milliseconds() {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

int ListeningSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating zero needs room too: with the 108 bytes that Linux gives sun_path, 107
  // characters fit and 108 are refused. The strcpy below relies on this.
  if (path.native().size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path.native());
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    // close may change errno, so the reason is kept first.
    const int error = errno;
    close(fd);
    throw std::system_error(error, std::generic_category(), "listening on " + path.native());
  }
  return fd;
}

}  // namespace

// What a client asked of one surface, as double-buffered state is: pending until its commit.
struct TestCompositor::Surface {
  // Null again once the client destroys the surface; the record itself stays.
  wl_resource* resource = nullptr;
  Sky* sky = nullptr;
  // Tells a commit after an attach from one without, since attaching null also leaves
  // pending_buffer null.
  bool attached = false;
  wl_resource* pending_buffer = nullptr;
  bool has_buffer = false;
  Size pending_destination, destination;
  // Frame callbacks asked for since the last commit; they become due for the next refresh when the
  // surface is committed.
  std::vector<wl_resource*> pending_frames;
};

// Sets up the socket, the refresh timer and the globals; outputs come later through AddOutput.
// Clients are not served until RunUntil runs.
TestCompositor::TestCompositor(const std::filesystem::path& folder, Shell shell)
    : socket_((folder / "wayland-test").native()), display_(wl_display_create()) {
  if (display_ == nullptr) throw std::runtime_error("cannot make a Wayland display");
  if (wl_display_add_socket_fd(display_, ListeningSocket(socket_)) != 0)
    throw std::runtime_error("cannot listen on " + socket_);
  if (wl_display_init_shm(display_) != 0) throw std::runtime_error("cannot offer wl_shm");
  // A libwayland timer fires once per arming, so the callback arms it again each time, and the
  // call after this one starts the first round.
  refresh_ = wl_event_loop_add_timer(
      wl_display_get_event_loop(display_),
      [](void* data) {
        auto* self = static_cast<TestCompositor*>(data);
        self->SendFrames();
        wl_event_source_timer_update(self->refresh_, kRefreshMilliseconds);
        return 0;
      },
      this);
  wl_event_source_timer_update(refresh_, kRefreshMilliseconds);

  AddGlobal(wl_compositor_interface, 4, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
    Make(client, wl_compositor_interface, static_cast<int>(version), id,
         {.requests = [this](wl_resource* self, std::string_view request, const wl_argument* args) {
           if (request == "create_surface") MakeSurface(self, args[0].n);
           // Regions, like subsurfaces below, have no effect here; the object exists so that the
           // client's requests find a target, and Dispatch still handles its destroy.
           if (request == "create_region") Make(self, wl_region_interface, args[0].n, {});
         }});
  });
  AddGlobal(wl_subcompositor_interface, 1, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
    Make(client, wl_subcompositor_interface, static_cast<int>(version), id,
         {.requests = [this](wl_resource* self, std::string_view request, const wl_argument* args) {
           if (request == "get_subsurface") Make(self, wl_subsurface_interface, args[0].n, {});
         }});
  });
  AddGlobal(wp_viewporter_interface, 1, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
    Make(client, wp_viewporter_interface, static_cast<int>(version), id,
         {.requests = [this](wl_resource* self, std::string_view request, const wl_argument* args) {
           if (request != "get_viewport") return;
           Surface& surface = SurfaceOf(args[1].o);
           Make(self, wp_viewport_interface, args[0].n,
                {.requests = [&surface](wl_resource*, std::string_view request, const wl_argument* args) {
                  // Takes effect at the surface's next commit, not now; the size ends up in the
                  // Sky's `shown`.
                  if (request == "set_destination") surface.pending_destination = {args[0].i, args[1].i};
                }});
         }});
  });
  OfferSeat();
  OfferShell(shell);
}

TestCompositor::~TestCompositor() {
  // Clients go first, while the display and the members are still there, because destroying their
  // resources runs the `destroyed` handlers, which change the device lists, focus and frame lists.
  // The timer must go before the display, which owns its event loop.
  wl_display_destroy_clients(display_);
  wl_event_source_remove(refresh_);
  wl_display_destroy(display_);
  // A socket handed over by descriptor is not unlinked by libwayland.
  unlink(socket_.c_str());
}

void TestCompositor::AddOutput(Size size) {
  // The index identifies the output from here on. It stays valid because RemoveOutput leaves the
  // entry in outputs_.
  const int place = static_cast<int>(outputs_.size());
  outputs_.push_back(AddGlobal(wl_output_interface, 3, [this, place, size](wl_client* client, std::uint32_t version, std::uint32_t id) {
    wl_resource* output = Make(client, wl_output_interface, static_cast<int>(version), id, {});
    if (output == nullptr) return;
    // Each bind makes its own resource, so several may lead to one place; OutputPlace uses these
    // pairs to look an output up.
    output_bindings_.emplace_back(output, place);
    // The physical size is in millimetres, a quarter of the pixel count: 1920 × 1080 gives 480 ×
    // 270. Each output is announced at 0, 0.
    wl_output_send_geometry(output, 0, 0, size.width / 4, size.height / 4, WL_OUTPUT_SUBPIXEL_UNKNOWN, "tests",
                            "test output", WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED, size.width, size.height, 60000);
    // A client may bind version 1, which knows neither scale nor done. Done comes last, as it
    // marks the properties as complete.
    if (version >= WL_OUTPUT_SCALE_SINCE_VERSION) wl_output_send_scale(output, 1);
    if (version >= WL_OUTPUT_DONE_SINCE_VERSION) wl_output_send_done(output);
  }));
}

// Call this at most once per output, as libwayland aborts when a global is removed twice. Closing
// the skies needs layer surfaces, since Close sends a layer-surface event; a sky without an output
// matches no index and is left alone.
void TestCompositor::RemoveOutput(int output, bool closing_its_skies) {
  if (closing_its_skies)
    for (Sky& sky : skies_)
      if (sky.output == output && !sky.gone && !sky.closed) Close(sky);
  // Removing announces that the output is gone but keeps the global's memory, so a client whose
  // bind is already on its way does not fail.
  wl_global_remove(outputs_.at(static_cast<std::size_t>(output)));
}

bool TestCompositor::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  wl_event_loop* loop = wl_display_get_event_loop(display_);
  for (const auto end = std::chrono::steady_clock::now() + timeout;;) {
    // Sends what the test or the last dispatch queued before checking, so that events go out even
    // when `done` holds at once.
    wl_display_flush_clients(display_);
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Remaining time is cut to whole milliseconds, so 0.4 ms counts as none. This also keeps a
    // negative timeout, which would block without limit, from the dispatch below.
    if (left <= 0ms) return false;
    // Waits at most 20 ms at a time, so `done` is checked again even when no client says anything.
    wl_event_loop_dispatch(loop, static_cast<int>(std::min<std::chrono::milliseconds>(left, 20ms).count()));
  }
}

// Finds the oldest sky whose client has made its first commit and had no configure yet; no
// `output` means any. The pointer leads into skies_, and null means that none is waiting.
TestCompositor::Sky* TestCompositor::SkyWaitingForConfigure(std::optional<int> output) {
  const auto waiting = std::find_if(skies_.begin(), skies_.end(), [output](const Sky& sky) {
    return (!output || sky.output == output) && sky.committed && sky.configured == 0 && !sky.closed && !sky.gone;
  });
  return waiting != skies_.end() ? &*waiting : nullptr;
}

// Returns the serial sent, which the client's ack_configure later puts into sky.acked, so a test
// can tell which configure was answered.
std::uint32_t TestCompositor::Configure(Sky& sky, Size size) {
  sky.configured = ++serial_;
  // MakeXdgSurface alone sets xdg_surface, so null means a layer surface, whose size and serial
  // travel in one event.
  if (sky.xdg_surface == nullptr) {
    zwlr_layer_surface_v1_send_configure(sky.role, sky.configured, static_cast<std::uint32_t>(size.width),
                                         static_cast<std::uint32_t>(size.height));
    return sky.configured;
  }
  wl_array states;
  wl_array_init(&states);
  *static_cast<std::uint32_t*>(wl_array_add(&states, sizeof(std::uint32_t))) = XDG_TOPLEVEL_STATE_FULLSCREEN;
  xdg_toplevel_send_configure(sky.role, size.width, size.height, &states);
  wl_array_release(&states);
  // For a window the size goes out first, and this event, with the serial, closes the sequence.
  xdg_surface_send_configure(sky.xdg_surface, sky.configured);
  return sky.configured;
}

// For layer surfaces. Marking the sky closed also keeps SkyWaitingForConfigure from returning it.
void TestCompositor::Close(Sky& sky) {
  sky.closed = true;
  zwlr_layer_surface_v1_send_closed(sky.role);
}

// Does nothing when the surface already has the focus. Otherwise the old holder gets its leave
// before the new one gets its enter, so one surface has the focus at a time.
void TestCompositor::GiveKeyboard(Sky& sky) {
  if (keyboard_focus_ == sky.surface) return;
  TakeKeyboard();
  keyboard_focus_ = sky.surface;
  ToDevicesOf(keyboards_, sky.surface, [&](wl_resource* keyboard) {
    // An empty array tells the client that no key is held down as the focus arrives.
    wl_array pressed;
    wl_array_init(&pressed);
    wl_keyboard_send_enter(keyboard, ++serial_, sky.surface, &pressed);
    wl_array_release(&pressed);
  });
}

void TestCompositor::TakeKeyboard() {
  if (keyboard_focus_ == nullptr) return;
  ToDevicesOf(keyboards_, keyboard_focus_,
              [&](wl_resource* keyboard) { wl_keyboard_send_leave(keyboard, ++serial_, keyboard_focus_); });
  // Cleared after sending, because the leave events name the surface through this member.
  keyboard_focus_ = nullptr;
}

void TestCompositor::GiveKeyboardBack(Sky& sky) {
  // Without this, GiveKeyboard would return early for a sky that already has the focus; this way
  // the client sees a leave and a new enter.
  TakeKeyboard();
  GiveKeyboard(sky);
}

// Each pointer event ends with a frame, as seat version 5 has it.
void TestCompositor::GivePointer(Sky& sky) {
  if (pointer_focus_ == sky.surface) return;
  TakePointer();
  pointer_focus_ = sky.surface;
  ToDevicesOf(pointers_, sky.surface, [&](wl_resource* pointer) {
    wl_pointer_send_enter(pointer, ++serial_, sky.surface, wl_fixed_from_int(0), wl_fixed_from_int(0));
    wl_pointer_send_frame(pointer);
  });
}

// A surface that is destroyed clears the focus in MakeSurface's handler, so the leave never names
// a dead resource.
void TestCompositor::TakePointer() {
  if (pointer_focus_ == nullptr) return;
  ToDevicesOf(pointers_, pointer_focus_, [&](wl_resource* pointer) {
    wl_pointer_send_leave(pointer, ++serial_, pointer_focus_);
    wl_pointer_send_frame(pointer);
  });
  pointer_focus_ = nullptr;
}

void TestCompositor::TypeKey(Sky& sky) {
  // Keys go to the focused surface, so the client must have had its enter before the press. The
  // release follows at once and leaves no key held.
  GiveKeyboard(sky);
  ToDevicesOf(keyboards_, sky.surface, [&](wl_resource* keyboard) {
    wl_keyboard_send_key(keyboard, ++serial_, Milliseconds(), KEY_SPACE, WL_KEYBOARD_KEY_STATE_PRESSED);
    wl_keyboard_send_key(keyboard, ++serial_, Milliseconds(), KEY_SPACE, WL_KEYBOARD_KEY_STATE_RELEASED);
  });
}

// An object's id has meaning for its own client alone, so events about a surface go just to that
// client's devices. A client with two keyboards gets the event on both.
void TestCompositor::ToDevicesOf(const std::vector<wl_resource*>& devices, wl_resource* surface,
                                 const std::function<void(wl_resource*)>& send) {
  for (wl_resource* device : devices)
    if (wl_resource_get_client(device) == wl_resource_get_client(surface)) send(device);
}

// Receives the requests of the objects that Make created. Handlers tell requests apart by name,
// such as "attach", and ignore those they do not know.
int TestCompositor::Dispatch(const void*, void* target, std::uint32_t, const wl_message* message,
                             wl_argument* args) {
  auto* resource = static_cast<wl_resource*>(target);
  const auto& object = *static_cast<const Object*>(wl_resource_get_user_data(resource));
  const std::string_view request = message->name;
  if (object.requests) object.requests(resource, request, args);
  // With a custom dispatcher libwayland leaves destruction to the server. It comes after the
  // handler, which still needs the resource, and leads to Destroyed.
  if (request == "destroy" || request == "release") wl_resource_destroy(resource);
  return 0;
}

// Runs for a request to destroy as well as for a client that disconnects, so clean-up belongs in
// the `destroyed` handler rather than in a request handler.
void TestCompositor::Destroyed(wl_resource* resource) {
  const auto& object = *static_cast<const Object*>(wl_resource_get_user_data(resource));
  if (object.destroyed) object.destroyed();
}

wl_resource* TestCompositor::Make(wl_client* client, const wl_interface& interface, int version, std::uint32_t id,
                                  Object object) {
  wl_resource* resource = wl_resource_create(client, &interface, version, id);
  if (resource == nullptr) {
    // This ends the client with an error. Callers must check for null before using the result or
    // objects_.back(), since no Object was added.
    wl_client_post_no_memory(client);
    return nullptr;
  }
  // The resource keeps the address of its Object, so objects_ must not move its elements as it
  // grows. Right after a successful Make the new Object is objects_.back(), which lets callers add
  // a handler that needs the finished resource.
  wl_resource_set_dispatcher(resource, &Dispatch, this, &objects_.emplace_back(std::move(object)), &Destroyed);
  return resource;
}

// The new object belongs to the parent's client and takes the parent's version: a surface from a
// wl_compositor bound at 4 is version 4.
wl_resource* TestCompositor::Make(wl_resource* parent, const wl_interface& interface, std::uint32_t id,
                                  Object object) {
  return Make(wl_resource_get_client(parent), interface, wl_resource_get_version(parent), id, std::move(object));
}

wl_global* TestCompositor::AddGlobal(const wl_interface& interface, int version,
                                     std::function<void(wl_client*, std::uint32_t, std::uint32_t)> bind) {
  // libwayland holds this address for later binds, so globals_ must keep its elements in place.
  Global& global = globals_.emplace_back(Global{std::move(bind)});
  return wl_global_create(display_, &interface, version, &global,
                   [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
                     static_cast<Global*>(data)->bind(client, version, id);
                   });
}

// A keyboard without a keymap, which is all a client that only notices keys needs, and a pointer
// that never moves; the cursor's image is the client's business.
void TestCompositor::OfferSeat() {
  AddGlobal(wl_seat_interface, 5, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
    wl_resource* seat = Make(
        client, wl_seat_interface, static_cast<int>(version), id,
        {.requests = [this](wl_resource* self, std::string_view request, const wl_argument* args) {
          if (request == "get_pointer") MakeDevice(self, wl_pointer_interface, args[0].n, pointers_);
          if (request != "get_keyboard") return;
          wl_resource* keyboard = MakeDevice(self, wl_keyboard_interface, args[0].n, keyboards_);
          if (keyboard == nullptr) return;
          // The keymap event must carry a descriptor even when there is no keymap. libwayland
          // duplicates it while sending, so it can be closed straight after.
          const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
          wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_NO_KEYMAP, nothing, 0);
          close(nothing);
        }});
    if (seat != nullptr) wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
  });
}

wl_resource* TestCompositor::MakeDevice(wl_resource* seat, const wl_interface& device, std::uint32_t id,
                                        std::vector<wl_resource*>& devices) {
  wl_resource* made = Make(seat, device, id, {});
  if (made == nullptr) return nullptr;
  devices.push_back(made);
  // Set after Make because it needs the new resource's address. Taking the device off the list
  // keeps later focus and key events from reaching a released one.
  objects_.back().destroyed = [&devices, made] { std::erase(devices, made); };
  return made;
}

void TestCompositor::OfferShell(Shell shell) {
  // Layer-shell is offered alone, without xdg_wm_base, so the client has just one way to give a
  // surface its role.
  if (shell == Shell::kLayers) {
    AddGlobal(zwlr_layer_shell_v1_interface, 4, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
      Make(client, zwlr_layer_shell_v1_interface, static_cast<int>(version), id,
           {.requests = [this](wl_resource* self, std::string_view request, const wl_argument* args) {
             if (request == "get_layer_surface") MakeLayerSurface(self, args);
           }});
    });
    return;
  }
  AddGlobal(xdg_wm_base_interface, 1, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
    Make(client, xdg_wm_base_interface, static_cast<int>(version), id,
         {.requests = [this](wl_resource* self, std::string_view request, const wl_argument* args) {
           if (request == "get_xdg_surface") MakeXdgSurface(self, args);
         }});
  });
  if (shell == Shell::kGnomeWindows)
    AddGlobal(kGtkShellInterface, 1, [this](wl_client* client, std::uint32_t version, std::uint32_t id) {
      Make(client, kGtkShellInterface, static_cast<int>(version), id, {});
    });
}

// The surface must come from MakeSurface and still exist: a destroyed one has a null resource in
// its record and is not found.
TestCompositor::Surface& TestCompositor::SurfaceOf(wl_object* surface) {
  return *std::find_if(surfaces_.begin(), surfaces_.end(),
                       [&](const Surface& known) { return known.resource == AsResource(surface); });
}

void TestCompositor::MakeSurface(wl_resource* compositor, std::uint32_t id) {
  // The record comes before its resource because the handlers below hold a reference to it;
  // surfaces_ must therefore not move its elements.
  Surface& surface = surfaces_.emplace_back();
  surface.resource = Make(
      compositor, wl_surface_interface, id,
      {.requests = [this, &surface](wl_resource* self, std::string_view request, const wl_argument* args) {
         if (request == "attach") {
           surface.attached = true;
           // A null buffer is a valid request and takes the surface's content away at the next
           // commit.
           surface.pending_buffer = args[0].o != nullptr ? AsResource(args[0].o) : nullptr;
         } else if (request == "frame") {
           wl_resource* callback =
               Make(wl_resource_get_client(self), wl_callback_interface, 1, args[0].n, {});
           if (callback == nullptr) return;
           surface.pending_frames.push_back(callback);
           // The callback may sit in either list, depending on whether a commit has passed, so it
           // leaves both. SendFrames then never meets one whose client has gone.
           objects_.back().destroyed = [this, &surface, callback] {
             std::erase(surface.pending_frames, callback);
             std::erase(frames_due_, callback);
           };
         } else if (request == "commit") {
           Commit(surface);
         }
       },
       .destroyed = [this, &surface] {
         // The focus is dropped without a leave event, as there is no surface left to name in it.
         if (keyboard_focus_ == surface.resource) keyboard_focus_ = nullptr;
         if (pointer_focus_ == surface.resource) pointer_focus_ = nullptr;
         // A later resource may get the same address, and this keeps SurfaceOf from finding the
         // old record for it.
         surface.resource = nullptr;
       }});
}

// The compositor takes a buffer's pixels as it is committed, so it gives the buffer back at once.
void TestCompositor::Commit(Surface& surface) {
  // A commit without a new attach keeps the buffer state, so has_buffer changes only when the
  // client attached something, null included.
  if (std::exchange(surface.attached, false)) {
    surface.has_buffer = surface.pending_buffer != nullptr;
    if (surface.pending_buffer != nullptr) wl_buffer_send_release(surface.pending_buffer);
    surface.pending_buffer = nullptr;
  }
  surface.destination = surface.pending_destination;
  frames_due_.insert(frames_due_.end(), surface.pending_frames.begin(), surface.pending_frames.end());
  surface.pending_frames.clear();
  // Surfaces without a role stop here, as does an xdg_surface that has no toplevel yet.
  if (surface.sky == nullptr || surface.sky->role == nullptr) return;
  surface.sky->committed = true;
  // `shown` is the viewport's destination, not the buffer's size: after set_destination 1920, 1080
  // and a commit with a buffer it is 1920 × 1080. A first commit without a buffer sets just
  // `committed`, which makes the sky wait for a configure.
  if (surface.has_buffer) surface.sky->shown = surface.destination;
}

void TestCompositor::MakeLayerSurface(wl_resource* shell, const wl_argument* args) {
  Sky& sky = skies_.emplace_back();
  sky.surface = AsResource(args[1].o);
  // A client may leave the output null, and then this holds no value.
  sky.output = OutputPlace(args[2].o);
  SurfaceOf(args[1].o).sky = &sky;
  sky.role = Make(shell, zwlr_layer_surface_v1_interface, args[0].n,
                  {.requests = [&sky](wl_resource*, std::string_view request, const wl_argument* args) {
                     if (request == "ack_configure") sky.acked = args[0].u;
                   },
                   .destroyed = [&sky] { sky.gone = true; }});
}

void TestCompositor::MakeXdgSurface(wl_resource* wm_base, const wl_argument* args) {
  Sky& sky = skies_.emplace_back();
  sky.surface = AsResource(args[1].o);
  // Linked already now, though the role is made later by get_toplevel; until then Commit sees a
  // null role and leaves the sky alone.
  SurfaceOf(args[1].o).sky = &sky;
  sky.xdg_surface = Make(wm_base, xdg_surface_interface, args[0].n,
                         {.requests = [this, &sky](wl_resource* self, std::string_view request, const wl_argument* args) {
                           if (request == "ack_configure") sky.acked = args[0].u;
                           if (request == "get_toplevel")
                             sky.role = Make(self, xdg_toplevel_interface, args[0].n,
                                             {.requests =
                                                  [this, &sky](wl_resource*, std::string_view request,
                                                               const wl_argument* args) {
                                                    // A window names its output here; until it does, or
                                                    // if it passes null, the sky has none.
                                                    if (request == "set_fullscreen") sky.output = OutputPlace(args[0].o);
                                                  },
                                              .destroyed = [&sky] { sky.gone = true; }});
                         }});
}

// Turns a client's output object back into AddOutput's index; a null or unknown output gives no
// value.
std::optional<int> TestCompositor::OutputPlace(wl_object* output) const {
  if (output == nullptr) return std::nullopt;
  const auto binding = std::find_if(output_bindings_.begin(), output_bindings_.end(),
                                    [&](const auto& bound) { return bound.first == AsResource(output); });
  if (binding == output_bindings_.end()) return std::nullopt;
  return binding->second;
}

// Every frame committed since the last refresh is shown now.
void TestCompositor::SendFrames() {
  // The list is emptied first because destroying a callback runs its `destroyed` handler, which
  // erases from frames_due_ and would disturb a loop over it.
  const std::vector<wl_resource*> due = std::exchange(frames_due_, {});
  for (wl_resource* callback : due) {
    wl_callback_send_done(callback, Milliseconds());
    // Done is a callback's last event, so its resource ends with it.
    wl_resource_destroy(callback);
  }
}

}  // namespace wayland_harness
