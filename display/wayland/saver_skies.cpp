#include "display/wayland/saver_skies.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "display/qt/run_greeting.h"
#include "display/wayland/saver_claim.h"
#include "display/wayland/sky_shell.h"
#include "display/wayland/wayland_connection.h"
#include "screensaver/one_per_display.h"

SaverSkies::SaverSkies(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                       WaylandConnection& wayland)
    : clock_(clock),
      random_(random),
      timers_(timers),
      wayland_(wayland) {
  wayland_.SetPointerEvents({
      .entered = [this](wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                        QPointF at) { PointerEntered(pointer, serial, surface, at); },
      .left = [this](wl_surface* surface) { PointerLeft(surface); },
      .moved = [this](QPointF at) { PointerAt(at); },
      .button = [this](std::uint32_t, bool pressed) {
        if (pressed) Heard({UserInput::Kind::kButtonPress});
      },
      .scrolled = [this] { Heard({UserInput::Kind::kWheelTurn}); },
  });
  wayland_.SetKeyboardEvents({
      .entered = [this](wl_surface* surface) { KeyboardEntered(surface); },
      .left = [this](wl_surface* surface) { KeyboardLeft(surface); },
      .pressed = [this] { Heard({UserInput::Kind::kKeyPress}); },
  });
  wayland_.SetOutputsChanged([this] {
    at_hand_.outputs_changed = true;
    AfterEventsAtHand();
  });
  CoverOutputs();
  wayland_.JoinEventLoop();
}

SaverSkies::~SaverSkies() {
  wayland_.LeaveEventLoop();
  wayland_.SetPointerEvents({});
  wayland_.SetKeyboardEvents({});
  wayland_.SetOutputsChanged({});
  covers_.clear();
  wayland_.Flush();
}

void SaverSkies::Show() {
  shown_ = true;
  for (const OutputCover& cover : covers_) cover.window->Show();
}

// What the compositor's events change is weighed once all the events that came with them have been
// handled: the keyboard going from one sky to another comes as a leave and an enter, a sky is
// destroyed after its closed event, never in it, and a failure to cover an output must not be thrown
// through libwayland. Out of Qt's loop, that failure is one line and status 1.
void SaverSkies::AfterEventsAtHand() {
  if (std::exchange(at_hand_.queued, true)) return;
  QMetaObject::invokeMethod(
      &after_events_, [this] { wayland_.Guard([this] { AfterEvents(); }); }, Qt::QueuedConnection);
}

// The keyboard is weighed while the closed skies are still known as closed.
void SaverSkies::AfterEvents() {
  const EventsAtHand events = std::exchange(at_hand_, {});
  if (events.keyboard_left && KeyboardTaken(events.keyboard_left_sky)) return QCoreApplication::exit(0);
  MakeClosedSkiesAgain();
  if (events.outputs_changed) CoverOutputs();
}

// Each output's scale follows its own sky; the list of outputs is the connection's.
void SaverSkies::CoverOutputs() {
  std::vector<std::uint32_t> gone;
  for (const OutputCover& cover : covers_)
    if (wayland_.Output(cover.output) == nullptr) gone.push_back(cover.output);
  for (std::uint32_t output : gone) Drop(output);
  std::vector<std::uint32_t> uncovered;
  for (const WaylandOutput& known : wayland_.outputs())
    if (CoverOn(known.name) == nullptr) uncovered.push_back(known.name);
  for (std::uint32_t output : uncovered) Cover(output);
  for (const OutputCover& cover : covers_) cover.window->FollowOutputScale();
}

void SaverSkies::Cover(std::uint32_t output) {
  const WaylandOutput* known = wayland_.Output(output);
  if (known == nullptr) return;
  auto window = std::make_unique<WaylandWindow>(
      clock_, random_, timers_, wayland_,
      SkyPlace{
          .role =
              [this, output](wl_surface* surface, SkyShellEvents events) {
                auto shell = MakeSkyShell(wayland_, surface, {output, true}, std::move(events));
                made_shell_ = shell.get();
                return shell;
              },
          .scale = {known->scale * 120},
          .size = known->SurfaceSize(),
          .closed = [this, output] { Closed(output); },
      });
  if (shown_) window->Show();
  covers_.push_back({output, std::move(window), std::exchange(made_shell_, nullptr)});
}

void SaverSkies::Closed(std::uint32_t output) {
  if (OutputCover* cover = CoverOn(output)) cover->closed = true;
  AfterEventsAtHand();
}

// A sky closed on an output that stays is made again, as the compositor may close one while the
// output goes on showing; one closed as its output went is dropped with it.
void SaverSkies::MakeClosedSkiesAgain() {
  std::vector<std::uint32_t> closed;
  for (const OutputCover& cover : covers_)
    if (cover.closed) closed.push_back(cover.output);
  for (std::uint32_t output : closed) {
    if (wayland_.Output(output) == nullptr) {
      Drop(output);
      continue;
    }
    OutputCover& cover = *CoverOn(output);
    const bool had_keyboard = Forget(output);
    cover.shell = nullptr;
    cover.window->MakeSkyAgain();
    cover.shell = std::exchange(made_shell_, nullptr);
    cover.closed = false;
    if (had_keyboard) AskForKeyboard();
  }
}

void SaverSkies::Drop(std::uint32_t output) {
  const bool had_keyboard = Forget(output);
  if (std::erase_if(covers_, [output](const OutputCover& cover) { return cover.output == output; }) == 0) return;
  if (had_keyboard) AskForKeyboard();
  wayland_.Flush();
}

// The seat's focus on the output's sky goes with the sky. Returns whether the sky had the keyboard,
// which the compositor need not give to another sky when the one that had it goes.
bool SaverSkies::Forget(std::uint32_t output) {
  if (pointer_over_ == output) pointer_over_ = std::nullopt;
  if (pointer_left_ == output) pointer_left_ = std::nullopt;
  const bool had_keyboard = keyboard_on_ == output;
  if (had_keyboard) keyboard_on_ = std::nullopt;
  return had_keyboard;
}

SaverSkies::OutputCover* SaverSkies::CoverOf(const wl_surface* sky) {
  const auto cover = std::find_if(covers_.begin(), covers_.end(), [sky](const OutputCover& c) { return c.window->IsSky(sky); });
  return cover != covers_.end() ? &*cover : nullptr;
}

SaverSkies::OutputCover* SaverSkies::CoverOn(std::uint32_t output) {
  const auto cover = std::find_if(covers_.begin(), covers_.end(), [output](const OutputCover& c) { return c.output == output; });
  return cover != covers_.end() ? &*cover : nullptr;
}

// Whether a sky stands open on that output, which stands too.
bool SaverSkies::Covering(std::optional<std::uint32_t> output) const {
  if (!output || wayland_.Output(*output) == nullptr) return false;
  return std::any_of(covers_.begin(), covers_.end(),
                     [output](const OutputCover& cover) { return cover.output == *output && !cover.closed; });
}

// A sky destroyed since the compositor gave it the keyboard comes as nullptr, and the compositor
// need not give the keyboard to another: the others ask for it again.
void SaverSkies::KeyboardEntered(wl_surface* surface) {
  const OutputCover* cover = CoverOf(surface);
  keyboard_on_ = cover != nullptr ? std::optional(cover->output) : std::nullopt;
  if (cover == nullptr) AskForKeyboard();
}

// Where the keyboard went is known once the events at hand have been handled. A sky destroyed since
// comes as nullptr.
void SaverSkies::KeyboardLeft(wl_surface* surface) {
  const OutputCover* cover = CoverOf(surface);
  const std::optional<std::uint32_t> left = cover != nullptr ? std::optional(cover->output) : std::nullopt;
  if (keyboard_on_ == left) keyboard_on_ = std::nullopt;
  if (!std::exchange(at_hand_.keyboard_left, true)) at_hand_.keyboard_left_sky = left;
  AfterEventsAtHand();
}

// The keyboard left the sky on `left` among the events at hand. Where it went to another sky, or
// came back, it is the screensaver's still, unless the compositor took the pointer from the skies
// meanwhile, as a locker's grab of the seat does: sway 1.7's input inhibitor takes the pointer, and
// then, as the locker's surface on each output comes, the keyboard, which it hands straight back to
// that output's oldest layer surface that asks for it, a sky, though the locker holds the seat. sway
// takes the keyboard and gives it back too whenever it focuses a window below the skies (one that
// opens, say), or moves it to the sky of an output whose layers change, but leaves the pointer with
// them; and it takes the pointer alone when it hides the cursor after a while, which is no sign of a
// locker either.
// Where the keyboard went to no sky, a sky that went with its output, closed or left on none, lets it
// go for that, and the others ask for it again. Otherwise another program took it, as a locker does,
// and the screensaver must not stay above what the user is to see. sway 1.10's session lock takes
// every sky off its output as it takes the keyboard: a sky left on none is one whose output went only
// while another still stands on its own.
bool SaverSkies::KeyboardTaken(std::optional<std::uint32_t> left) {
  if (keyboard_on_) return !pointer_over_ && Covering(pointer_left_);
  if (!Covering(left)) {
    AskForKeyboard();
    return false;
  }
  const bool every_sky_on_no_output = std::all_of(covers_.begin(), covers_.end(),
                                                  [](const OutputCover& each) { return each.window->OnNoOutput(); });
  if (CoverOn(*left)->window->OnNoOutput() && !every_sky_on_no_output) {
    AskForKeyboard();
    return false;
  }
  return true;
}

void SaverSkies::AskForKeyboard() {
  for (const OutputCover& cover : covers_)
    if (!cover.closed && cover.shell != nullptr) cover.shell->AskForKeyboard();
}

void SaverSkies::PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at) {
  const OutputCover* cover = CoverOf(surface);
  pointer_over_ = cover != nullptr ? std::optional(cover->output) : std::nullopt;
  if (cover == nullptr) return;
  pointer_left_ = std::nullopt;
  if (cover->window->HidesPointer()) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  PointerAt(at);
}

void SaverSkies::PointerLeft(wl_surface* surface) {
  if (const OutputCover* cover = CoverOf(surface)) pointer_left_ = cover->output;
  pointer_over_ = std::nullopt;
}

// One place for the whole desktop: the output's corner in the layout plus the place on its sky,
// which covers it from that corner.
void SaverSkies::PointerAt(QPointF at) {
  const WaylandOutput* known = pointer_over_ ? wayland_.Output(*pointer_over_) : nullptr;
  if (known == nullptr) return;
  Heard({UserInput::Kind::kPointerAt, known->position.x() + static_cast<int>(std::lround(at.x())),
         known->position.y() + static_cast<int>(std::lround(at.y()))});
}

void SaverSkies::Heard(const UserInput& input) {
  if (ending_input_.Ends(input)) QCoreApplication::exit(0);
}

int RunSaver(Clock& clock, RandomSource& random, WaylandConnection& wayland) {
  if (!wayland.OffersLayerShell() && !wayland.KeepsFullScreenAbove()) {
    std::fprintf(stderr, "%s: this Wayland desktop has no layer shell, so a screensaver there could be covered by other windows\n",
                 program_invocation_short_name);
    return 1;
  }
  try {
    const std::optional<SaverClaim> claim = SaverClaim::Take(SaverClaim::Of::kScreensaver);
    if (!claim) {
      std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, std::string(kSaverAlreadyRuns).c_str());
      return 1;
    }
    return RunGreeting<SaverSkies>(clock, random, wayland);
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
    return 1;
  }
}
