// The floor: the least a client can do to show the greeting's motion on X11, against which the
// greeting's cost is measured. Raw xcb, no toolkit, no text: a sky-blue window over the screen with
// a plain window per item, sized as the greeting's boxes are at 96 dpi, and on each fast tick the
// same seven moves the greeting makes (the scene's own fast tick: six snow words and the crawler),
// sent with one flush.
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "scene/layout.h"
#include "scene/scene.h"

namespace {

constexpr std::uint32_t kSkyPixel = 0xa6caf0, kBoxPixel = 0xffffff;
constexpr long kTickNanoseconds = 10'000'000;

struct Size {
  std::uint16_t width, height;
};

// The greeting's boxes at 96 dpi, in the order of kItems.
constexpr std::array<Size, kItemCount> kBoxSizes{{
    {428, 32}, {4, 15}, {160, 46}, {32, 17}, {66, 17}, {135, 17}, {71, 17}, {53, 17}, {39, 17}, {10, 15}}};

class FloorItem final : public Item {
 public:
  FloorItem(xcb_connection_t* connection, xcb_window_t parent, const ItemLayout& layout, Size size)
      : connection_(connection), id_(xcb_generate_id(connection)), left_(layout.left), top_(layout.top) {
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, id_, parent, static_cast<std::int16_t>(left_),
                      static_cast<std::int16_t>(top_), size.width, size.height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &kBoxPixel);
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

class MonotonicClock final : public Clock {
 public:
  std::string_view TimeText() override { return {}; }
  std::uint32_t Counter() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_nsec);
  }
};

void AddTick(timespec& at) {
  at.tv_nsec += kTickNanoseconds;
  if (at.tv_nsec >= 1'000'000'000) {
    at.tv_nsec -= 1'000'000'000;
    ++at.tv_sec;
  }
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "floor: cannot connect to the X server\n");
    return 1;
  }
  const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t attributes[] = {kSkyPixel, 1};  // background pixel, override-redirect
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0, screen.width_in_pixels,
                    screen.height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, attributes);
  std::vector<FloorItem> items;
  for (std::size_t i = 0; i < kItemCount; ++i) items.emplace_back(connection, window, kItems[i], kBoxSizes[i]);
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
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  while (!xcb_connection_has_error(connection)) {
    AddTick(next);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
    scene.FastTick();
    xcb_flush(connection);
  }
  return 0;
}
