// The floor on Wayland: the least a client can do to show the greeting's motion there, against which
// the greeting's Wayland room is measured. Raw libwayland-client, no toolkit, no text: one surface of
// sky over the output, without a buffer of the output's size (one pixel of the sky's colour that the
// viewporter scales to the surface's size), and a subsurface with a solid white buffer for each
// item the fast tick moves, sized as the greeting's boxes are at 96 dpi and stacked in the order of
// kItems. On each fast tick the scene's own seven moves (six snow words and the crawler) become
// subsurface positions, which the one commit of the sky applies together. The compositor paces it
// as it paces the greeting: each commit asks for a frame callback, and the sky is committed again
// only once that is done, so at most once a refresh of the output and not at all while it is off.
//
// Where the compositor offers layer-shell, the sky stands on the overlay layer over the whole output,
// as the greeting does; elsewhere it is a window set full screen.
// Usage: wayland_floor
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "floor_looks.h"
#include "floor_ticks.h"
#include "layer-shell-client-protocol.h"
#include "scene/scene.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

constexpr std::uint32_t kOpaque = 0xff000000;

// The globals the floor binds. The shells are optional: it takes the one the compositor offers.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  wp_viewporter* viewporter = nullptr;
  zwlr_layer_shell_v1* layer_shell = nullptr;
  xdg_wm_base* wm_base = nullptr;
};

// wl_surface.damage_buffer came with version 4 of the compositor.
constexpr std::uint32_t kCompositorVersion = 4;

template <typename Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version) {
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

constexpr wl_registry_listener kRegistryListener{
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
          Globals& globals = *static_cast<Globals*>(data);
          const std::string_view offered = interface;
          if (offered == wl_compositor_interface.name && version >= kCompositorVersion)
            globals.compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, kCompositorVersion);
          else if (offered == wl_subcompositor_interface.name)
            globals.subcompositor = Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1);
          else if (offered == wl_shm_interface.name)
            globals.shm = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
          else if (offered == wp_viewporter_interface.name)
            globals.viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, 1);
          else if (offered == zwlr_layer_shell_v1_interface.name)
            globals.layer_shell = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, 1);
          else if (offered == xdg_wm_base_interface.name)
            globals.wm_base = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, 1);
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

Globals BindGlobals(wl_display* display) {
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  if (wl_display_roundtrip(display) < 0) throw std::runtime_error("the compositor ended the connection");
  wl_registry_destroy(registry);
  const std::pair<bool, const char*> needed[] = {
      {globals.compositor != nullptr, "wl_compositor 4"}, {globals.subcompositor != nullptr, "wl_subcompositor"},
      {globals.shm != nullptr, "wl_shm"},                 {globals.viewporter != nullptr, "wp_viewporter"},
      {globals.layer_shell != nullptr || globals.wm_base != nullptr, "zwlr_layer_shell_v1 or xdg_wm_base"}};
  for (const auto& [offered, what] : needed)
    if (!offered) throw std::runtime_error(std::string("the compositor does not offer ") + what);
  return globals;
}

// A buffer of one colour, in shared memory of its own, which the compositor keeps once the file and
// this process's mapping of it are gone.
wl_buffer* SolidBuffer(wl_shm* shm, int width, int height, std::uint32_t colour) {
  const int stride = width * 4, size = stride * height;
  const int fd = memfd_create("floor-buffer", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0)
    throw std::runtime_error(std::string("cannot make a buffer's shared memory: ") + std::strerror(errno));
  void* memory = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    throw std::runtime_error(std::string("cannot map a buffer's shared memory: ") + std::strerror(errno));
  }
  auto* pixels = static_cast<std::uint32_t*>(memory);
  std::fill(pixels, pixels + width * height, kOpaque | colour);
  munmap(memory, static_cast<std::size_t>(size));
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// Attaches a buffer that is new everywhere.
void Show(wl_surface* surface, wl_buffer* buffer) {
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage_buffer(surface, 0, 0, INT32_MAX, INT32_MAX);
}

// The sky's buffer: 3 x 3 pixels of sky, of which the viewport shows the middle one. wlroots 0.15
// scales with pixman in 16.16 fixed point, and scaling a lone pixel to 1080 rows samples past its
// bottom edge for the last six, which then showed the background; around the middle pixel such
// samples find sky.
constexpr int kSkyBufferSize = 3;

// The sky: the surface over the output, and its shell role. It is the scene's window, as large as
// the compositor last said it is.
class Sky final : public Window {
 public:
  Sky(const Globals& globals, wl_surface* surface);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override {}
  void EndProgram(int) override {}

  // Whether the compositor has said what size to take since the last commit, or has taken the sky away.
  bool Reconfigured() const { return pending_.has_value(); }
  bool Closed() const { return closed_; }
  // Acknowledges the configure that came last, if one did, and fits the sky to its size; called
  // before each commit, so the commit answers it.
  void AnswerConfigure();

  // The shells' events.
  void OnSize(int width, int height) {
    pending_width_ = width;
    pending_height_ = height;
  }
  void OnConfigure(std::uint32_t serial) { pending_ = serial; }
  void OnClosed() { closed_ = true; }

 private:
  wp_viewport* viewport_;
  zwlr_layer_surface_v1* layer_surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  std::optional<std::uint32_t> pending_;
  int pending_width_ = 0, pending_height_ = 0;
  int width_ = 0, height_ = 0;
  bool closed_ = false;
};

constexpr zwlr_layer_surface_v1_listener kLayerSurfaceListener{
    .configure =
        [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
          Sky& sky = *static_cast<Sky*>(data);
          sky.OnSize(static_cast<int>(width), static_cast<int>(height));
          sky.OnConfigure(serial);
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { static_cast<Sky*>(data)->OnClosed(); },
};

constexpr xdg_wm_base_listener kWmBaseListener{
    .ping = [](void*, xdg_wm_base* wm_base, std::uint32_t serial) { xdg_wm_base_pong(wm_base, serial); },
};

constexpr xdg_surface_listener kXdgSurfaceListener{
    .configure = [](void* data, xdg_surface*, std::uint32_t serial) { static_cast<Sky*>(data)->OnConfigure(serial); },
};

// A size of 0 leaves the choice to the client; the sky keeps the size it has.
constexpr xdg_toplevel_listener kToplevelListener{
    .configure = [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                    wl_array*) { static_cast<Sky*>(data)->OnSize(width, height); },
    .close = [](void* data, xdg_toplevel*) { static_cast<Sky*>(data)->OnClosed(); },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

// The role is asked for with a commit that carries no buffer, which the first configure answers.
Sky::Sky(const Globals& globals, wl_surface* surface)
    : viewport_(wp_viewporter_get_viewport(globals.viewporter, surface)) {
  const wl_fixed_t middle = wl_fixed_from_int(kSkyBufferSize / 2), one = wl_fixed_from_int(1);
  wp_viewport_set_source(viewport_, middle, middle, one, one);
  if (globals.layer_shell != nullptr) {
    layer_surface_ = zwlr_layer_shell_v1_get_layer_surface(globals.layer_shell, surface, nullptr,
                                                           ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "floor");
    zwlr_layer_surface_v1_add_listener(layer_surface_, &kLayerSurfaceListener, this);
    zwlr_layer_surface_v1_set_anchor(layer_surface_,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(layer_surface_, 0, 0);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_surface_, -1);
  } else {
    xdg_wm_base_add_listener(globals.wm_base, &kWmBaseListener, nullptr);
    xdg_surface_ = xdg_wm_base_get_xdg_surface(globals.wm_base, surface);
    xdg_surface_add_listener(xdg_surface_, &kXdgSurfaceListener, this);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface_);
    xdg_toplevel_add_listener(toplevel, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel, "floor");
    xdg_toplevel_set_fullscreen(toplevel, nullptr);
  }
  wl_surface_commit(surface);
}

void Sky::AnswerConfigure() {
  if (!pending_) return;
  if (layer_surface_ != nullptr)
    zwlr_layer_surface_v1_ack_configure(layer_surface_, *pending_);
  else
    xdg_surface_ack_configure(xdg_surface_, *pending_);
  pending_.reset();
  if (pending_width_ > 0 && pending_height_ > 0) {
    width_ = pending_width_;
    height_ = pending_height_;
  }
  if (width_ <= 0 || height_ <= 0) throw std::runtime_error("the compositor gave the sky no size");
  wp_viewport_set_destination(viewport_, width_, height_);
}

// An item the fast tick moves: a subsurface of the sky. A move is noted, and sent with the next
// frame, whose commit of the sky applies it.
class BoxItem final : public Item {
 public:
  BoxItem(const Globals& globals, wl_surface* sky, const ItemLayout& layout, BoxSize size)
      : surface_(wl_compositor_create_surface(globals.compositor)),
        subsurface_(wl_subcompositor_get_subsurface(globals.subcompositor, surface_, sky)),
        left_(layout.left),
        top_(layout.top) {
    wl_subsurface_set_position(subsurface_, left_, top_);
    Show(surface_, SolidBuffer(globals.shm, size.width, size.height, kFloorBoxColour));
    wl_surface_commit(surface_);
  }

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override { left_ = left; }
  void SetTop(int top) override { top_ = top; }
  void SetCaption(std::string_view) override {}

  // Sends the place it has now, where it moved since the last frame.
  void SendPosition() {
    if (left_ == sent_left_ && top_ == sent_top_) return;
    wl_subsurface_set_position(subsurface_, sent_left_ = left_, sent_top_ = top_);
  }

 private:
  wl_surface* surface_;
  wl_subsurface* subsurface_;
  int left_, top_;
  int sent_left_ = left_, sent_top_ = top_;
};

// An item the fast tick never moves (the greeting, the phrase, the clock): nothing of it would change
// on the screen, so the floor shows none of it.
class StillItem final : public Item {
 public:
  explicit StillItem(const ItemLayout& layout) : left_(layout.left), top_(layout.top) {}

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override { left_ = left; }
  void SetTop(int top) override { top_ = top; }
  void SetCaption(std::string_view) override {}

 private:
  int left_, top_;
};

// The connection's fault, in a few words.
std::string ConnectionFault(wl_display* display) {
  const int error = wl_display_get_error(display);
  if (error == EPROTO) return "the compositor ended the connection over a protocol error";
  return std::string("the connection to the compositor failed: ") + std::strerror(error);
}

// Reads and handles the events that have come, without waiting for more.
void HandleWaitingEvents(wl_display* display) {
  while (wl_display_prepare_read(display) != 0)
    if (wl_display_dispatch_pending(display) < 0) throw std::runtime_error(ConnectionFault(display));
  pollfd readable{wl_display_get_fd(display), POLLIN, 0};
  if (poll(&readable, 1, 0) > 0) {
    if (wl_display_read_events(display) < 0) throw std::runtime_error(ConnectionFault(display));
  } else {
    wl_display_cancel_read(display);
  }
  if (wl_display_dispatch_pending(display) < 0) throw std::runtime_error(ConnectionFault(display));
}

// Whether the frame callback of the sky's last commit is done, so that the compositor would show
// the next one.
constexpr wl_callback_listener kFrameListener{
    .done =
        [](void* data, wl_callback* frame, std::uint32_t) {
          wl_callback_destroy(frame);
          *static_cast<bool*>(data) = true;
        },
};

// Commits the sky with a request for the next frame callback.
void CommitFrame(wl_surface* sky, bool& frame_done) {
  frame_done = false;
  wl_callback_add_listener(wl_surface_frame(sky), &kFrameListener, &frame_done);
  wl_surface_commit(sky);
}

// Sends what waits to be sent; a full socket keeps the rest for the next tick.
void Flush(wl_display* display) {
  if (wl_display_flush(display) < 0 && errno != EAGAIN) throw std::runtime_error(ConnectionFault(display));
}

using DisplayConnection = std::unique_ptr<wl_display, decltype(&wl_display_disconnect)>;

int Run() {
  const DisplayConnection connection(wl_display_connect(nullptr), &wl_display_disconnect);
  wl_display* display = connection.get();
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_floor: cannot connect to a Wayland compositor\n");
    return 1;
  }
  const Globals globals = BindGlobals(display);
  wl_surface* sky_surface = wl_compositor_create_surface(globals.compositor);
  Sky sky(globals, sky_surface);
  while (!sky.Reconfigured() && !sky.Closed())
    if (wl_display_dispatch(display) < 0) throw std::runtime_error(ConnectionFault(display));
  if (sky.Closed()) return 0;

  // The first commit with content answers the first configure and shows the sky and every box at once.
  sky.AnswerConfigure();
  Show(sky_surface, SolidBuffer(globals.shm, kSkyBufferSize, kSkyBufferSize, kFloorSkyColour));
  std::array<std::unique_ptr<Item>, kItemCount> items;
  std::vector<BoxItem*> boxes;
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) {
    if (i < kFirstSnowWord) {
      items[i] = std::make_unique<StillItem>(kItems[i]);
    } else {
      auto box = std::make_unique<BoxItem>(globals, sky_surface, kItems[i], kBoxSizes[i]);
      boxes.push_back(box.get());
      items[i] = std::move(box);
    }
    scene_items[i] = items[i].get();
  }
  bool frame_done = false;
  CommitFrame(sky_surface, frame_done);
  Flush(display);

  MonotonicClock clock;
  RandomSource random(clock);
  random.Reseed();
  Scene scene(sky, scene_items, clock, random);
  TickSchedule ticks;
  while (true) {
    ticks.WaitForNext();
    HandleWaitingEvents(display);
    if (sky.Closed()) return 0;
    const bool configured = sky.Reconfigured();
    sky.AnswerConfigure();
    scene.FastTick();
    if (!frame_done && !configured) continue;
    for (BoxItem* box : boxes) box->SendPosition();
    CommitFrame(sky_surface, frame_done);
    Flush(display);
  }
}

}  // namespace

int main(int argc, char**) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: wayland_floor\n");
    return 2;
  }
  try {
    return Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "wayland_floor: %s\n", failure.what());
    return 1;
  }
}
