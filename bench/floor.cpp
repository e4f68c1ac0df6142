// The floor: the least a client can do to show the greeting's motion on X11, against which the
// greeting's cost is measured. Raw xcb, no toolkit, no text: a sky-blue window over the screen with
// a plain window per item, sized as the greeting's boxes are at 96 dpi, and on each fast tick the
// same seven moves the greeting makes (the scene's own fast tick: six snow words and the crawler),
// sent with one flush. Its window asks a window manager for what the greeting's asks: no frame, the
// full screen, above other windows.
// Usage: greeting_floor [--32-bit-visual]
// With the option its windows take a 32-bit visual with alpha, all opaque, as a toolkit's
// translucent-capable window does, which a compositor blends rather than copies.
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "floor_looks.h"
#include "floor_ticks.h"
#include "scene/scene.h"

namespace {

constexpr std::uint32_t kOpaqueAlpha = 0xff000000;

class FloorItem final : public Item {
 public:
  // The item takes its parent's depth and visual.
  FloorItem(xcb_connection_t* connection, xcb_window_t parent, const ItemLayout& layout, BoxSize size,
            std::uint32_t pixel)
      : connection_(connection), id_(xcb_generate_id(connection)), left_(layout.left), top_(layout.top) {
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, id_, parent, static_cast<std::int16_t>(left_),
                      static_cast<std::int16_t>(top_), size.width, size.height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &pixel);
    xcb_map_window(connection, id_);
  }

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override { Move(XCB_CONFIG_WINDOW_X, left_ = left); }
  void SetTop(int top) override { Move(XCB_CONFIG_WINDOW_Y, top_ = top); }
  void SetCaption(std::string_view) override {}

 private:
  void Move(std::uint16_t field, int value) {
    const auto coordinate = static_cast<std::uint32_t>(value);
    xcb_configure_window(connection_, id_, field, &coordinate);
  }

  xcb_connection_t* connection_;
  xcb_window_t id_;
  int left_, top_;
};

class FloorWindow final : public Window {
 public:
  explicit FloorWindow(const xcb_screen_t& screen) : width_(screen.width_in_pixels), height_(screen.height_in_pixels) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override {}
  void EndProgram(int) override {}

 private:
  int width_, height_;
};

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

void SetProperty(xcb_connection_t* connection, xcb_window_t window, std::string_view name, xcb_atom_t type,
                 std::uint8_t format, std::uint32_t count, const void* data) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, name), type, format, count, data);
}

// What the greeting's window tells a window manager before it maps: its title and pid, no
// decorations (Motif's hints), full screen and above other windows (the EWMH states).
void AskForTheGreetingsPlace(xcb_connection_t* connection, xcb_window_t window) {
  constexpr std::string_view kTitle = "floor";
  SetProperty(connection, window, "WM_NAME", XCB_ATOM_STRING, 8, kTitle.size(), kTitle.data());
  const auto pid = static_cast<std::uint32_t>(getpid());
  SetProperty(connection, window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &pid);
  constexpr std::uint32_t kDecorationsFlag = 2, kNoDecorations = 0;
  const std::uint32_t motif_hints[] = {kDecorationsFlag, 0, kNoDecorations, 0, 0};
  const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
  SetProperty(connection, window, "_MOTIF_WM_HINTS", motif, 32, 5, motif_hints);
  const xcb_atom_t states[] = {Atom(connection, "_NET_WM_STATE_FULLSCREEN"), Atom(connection, "_NET_WM_STATE_ABOVE")};
  SetProperty(connection, window, "_NET_WM_STATE", XCB_ATOM_ATOM, 32, 2, states);
}

// The screen's 32-bit TrueColor visual, the one with alpha; nullopt where it has none.
std::optional<xcb_visualid_t> AlphaVisual(const xcb_screen_t& screen) {
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths)) {
    if (depths.data->depth != 32) continue;
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
      if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) return visuals.data->visual_id;
  }
  return std::nullopt;
}

// The window over the whole screen, with the server's default visual or the 32-bit one.
xcb_window_t CreateWindow(xcb_connection_t* connection, const xcb_screen_t& screen,
                          std::optional<xcb_visualid_t> alpha_visual) {
  const xcb_window_t window = xcb_generate_id(connection);
  if (alpha_visual) {
    // A visual other than the root's needs a colormap of its own and a border pixel.
    const xcb_colormap_t colormap = xcb_generate_id(connection);
    xcb_create_colormap(connection, XCB_COLORMAP_ALLOC_NONE, colormap, screen.root, *alpha_visual);
    const std::uint32_t attributes[] = {kOpaqueAlpha | kFloorSkyColour, 0, colormap};
    xcb_create_window(connection, 32, window, screen.root, 0, 0, screen.width_in_pixels, screen.height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, *alpha_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP, attributes);
  } else {
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0, screen.width_in_pixels,
                      screen.height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL, &kFloorSkyColour);
  }
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_alpha = argc == 2 && std::string_view(argv[1]) == "--32-bit-visual";
  if (argc > 1 && !with_alpha) {
    std::fprintf(stderr, "usage: greeting_floor [--32-bit-visual]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "floor: cannot connect to the X server\n");
    return 1;
  }
  const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  std::optional<xcb_visualid_t> alpha_visual;
  if (with_alpha && !(alpha_visual = AlphaVisual(screen))) {
    std::fprintf(stderr, "floor: the X server has no 32-bit visual\n");
    return 1;
  }
  const xcb_window_t window = CreateWindow(connection, screen, alpha_visual);
  AskForTheGreetingsPlace(connection, window);
  const std::uint32_t box_pixel = alpha_visual ? kOpaqueAlpha | kFloorBoxColour : kFloorBoxColour;
  std::vector<FloorItem> items;
  for (std::size_t i = 0; i < kItemCount; ++i)
    items.emplace_back(connection, window, kItems[i], kBoxSizes[i], box_pixel);
  xcb_map_window(connection, window);
  xcb_flush(connection);

  FloorWindow floor_window(screen);
  MonotonicClock clock;
  RandomSource random(clock);
  random.Reseed();
  Scene::Items scene_items{};
  for (std::size_t i = 0; i < kItemCount; ++i) scene_items[i] = &items[i];
  // Captions are not drawn here: the clock's text is empty and an item's caption changes nothing.
  Scene scene(floor_window, scene_items, clock, random);
  TickSchedule ticks;
  while (!xcb_connection_has_error(connection)) {
    ticks.WaitForNext();
    scene.FastTick();
    xcb_flush(connection);
  }
  return 0;
}
