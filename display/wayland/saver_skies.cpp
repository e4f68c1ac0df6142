#include "display/wayland/saver_skies.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>

#include "display/qt/run_greeting.h"
#include "display/wayland/overlay_layer_shell.h"
#include "display/wayland/wayland_connection.h"

SaverSkies::SaverSkies(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                       WaylandConnection& wayland)
    : clock_(clock),
      random_(random),
      timers_(timers),
      wayland_(wayland),
      through_items_(wl_compositor_create_region(wayland.compositor())) {
  wayland_.SetPointerEvents({
      .entered = [this](wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                        QPointF at) { PointerEntered(pointer, serial, surface, at); },
      .left = [this](wl_surface*) { pointer_over_ = nullptr; },
      .moved = [this](QPointF at) { PointerAt(at); },
      .button = [this](std::uint32_t, bool pressed) {
        if (pressed) Heard({UserInput::Kind::kButtonPress});
      },
      .scrolled = [this] { Heard({UserInput::Kind::kWheelTurn}); },
  });
  wayland_.SetKeyPressed([this] { Heard({UserInput::Kind::kKeyPress}); });
  // An output's events come while the connection's are dispatched, and covering it waits for its
  // sky's size, so that waits until they have been handled.
  wayland_.SetOutputsChanged([this] { CoverOutputsLater(); });
  CoverOutputs();
  wayland_.JoinEventLoop();
}

SaverSkies::~SaverSkies() {
  wayland_.LeaveEventLoop();
  wayland_.SetPointerEvents({});
  wayland_.SetKeyPressed({});
  wayland_.SetOutputsChanged({});
  pointer_over_ = nullptr;
  covers_.clear();
  wl_region_destroy(through_items_);
  wayland_.Flush();
}

void SaverSkies::Show() {
  shown_ = true;
  for (const OutputCover& cover : covers_) cover.window->Show();
}

// Each output's scale follows its own sky; the list of outputs is the connection's.
void SaverSkies::CoverOutputs() {
  const auto& outputs = wayland_.outputs();
  std::vector<wl_output*> gone;
  for (const OutputCover& cover : covers_)
    if (std::none_of(outputs.begin(), outputs.end(), [&](const WaylandOutput& known) { return known.output == cover.output; }))
      gone.push_back(cover.output);
  for (wl_output* output : gone) Drop(output);
  // Waiting for a sky's size handles events, which may change the list.
  std::vector<wl_output*> uncovered;
  for (const WaylandOutput& known : outputs)
    if (std::none_of(covers_.begin(), covers_.end(), [&](const OutputCover& cover) { return cover.output == known.output; }))
      uncovered.push_back(known.output);
  for (wl_output* output : uncovered) Cover(output);
  for (const OutputCover& cover : covers_) cover.window->FollowOutputScale();
}

// Out of Qt's loop, what stops the screensaver from covering an output is one line and status 1.
void SaverSkies::CoverOutputsLater() {
  QMetaObject::invokeMethod(
      &after_events_,
      [this] {
        try {
          CoverOutputs();
        } catch (const std::exception& error) {
          std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
          QCoreApplication::exit(1);
        }
      },
      Qt::QueuedConnection);
}

void SaverSkies::Cover(wl_output* output) {
  const auto& outputs = wayland_.outputs();
  const auto known = std::find_if(outputs.begin(), outputs.end(), [output](const WaylandOutput& o) { return o.output == output; });
  if (known == outputs.end()) return;
  auto window = std::make_unique<WaylandWindow>(
      clock_, random_, timers_, wayland_,
      SkyPlace{
          .role =
              [this, output](wl_surface* surface, SkyShellEvents events) {
                return std::make_unique<OverlayLayerShell>(
                    wayland_, surface, OverlayPlace{output, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE},
                    std::move(events));
              },
          .scale = {known->scale * 120},
          .item_input = through_items_,
          .withdrawn =
              [this, output] {
                QMetaObject::invokeMethod(&after_events_, [this, output] { Drop(output); }, Qt::QueuedConnection);
              },
      });
  if (shown_) window->Show();
  covers_.push_back({output, std::move(window)});
}

void SaverSkies::Drop(wl_output* output) {
  const auto cover = std::find_if(covers_.begin(), covers_.end(), [output](const OutputCover& c) { return c.output == output; });
  if (cover == covers_.end()) return;
  if (pointer_over_ == output) pointer_over_ = nullptr;
  covers_.erase(cover);
  wayland_.Flush();
}

void SaverSkies::PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at) {
  const auto cover = std::find_if(covers_.begin(), covers_.end(),
                                  [surface](const OutputCover& c) { return c.window->IsSky(surface); });
  pointer_over_ = cover != covers_.end() ? cover->output : nullptr;
  if (pointer_over_ == nullptr) return;
  if (cover->window->HidesPointer()) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  PointerAt(at);
}

// One place for the whole desktop: the output's corner in the layout plus the place on its sky,
// which covers it from that corner.
void SaverSkies::PointerAt(QPointF at) {
  if (pointer_over_ == nullptr) return;
  const auto& outputs = wayland_.outputs();
  const auto known = std::find_if(outputs.begin(), outputs.end(),
                                  [this](const WaylandOutput& o) { return o.output == pointer_over_; });
  if (known == outputs.end()) return;
  Heard({UserInput::Kind::kPointerAt, known->position.x() + static_cast<int>(std::lround(at.x())),
         known->position.y() + static_cast<int>(std::lround(at.y()))});
}

void SaverSkies::Heard(const UserInput& input) {
  if (ending_input_.Ends(input)) QCoreApplication::exit(0);
}

int RunSaver(Clock& clock, RandomSource& random, WaylandConnection& wayland) {
  if (!wayland.OffersLayerShell()) {
    std::fprintf(stderr, "%s: this Wayland desktop has no layer shell, so a screensaver there could be covered by other windows\n",
                 program_invocation_short_name);
    return 1;
  }
  return RunGreeting<SaverSkies>(clock, random, wayland);
}
