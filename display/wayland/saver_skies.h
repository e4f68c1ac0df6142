#pragma once

#include <wayland-client.h>

#include <QObject>
#include <QPointF>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "display/wayland/wayland_window.h"
#include "screensaver/ending_input.h"

class SkyShell;
class WaylandConnection;

// The greeting as a screensaver of its own (--saver): a sky on every output, each with a scene of
// its own in that output's size. Where the desktop has layers, each is on its output's overlay
// layer, taking the keyboard from every window; on GNOME, which has none, each is a toplevel full
// screen on its output, which the shell keeps above every window and its top bar while one of them
// has the keyboard. An output that comes is covered, one that goes is dropped, and a sky the
// compositor closes on an output that stays is made again. The pointer is hidden over the skies; a
// key, a button, a wheel turn or the pointer moving more than a few pixels ends it with status 0, as
// EndingInput rules. So does another program taking the keyboard from it while it covers the
// outputs: that is a locker, or something else the user must see, as on GNOME its lock, its
// Overview and a window mapped above the skies are.
class SaverSkies {
 public:
  // Covers every output there is, each as WaylandWindow's constructor says; from here on the
  // display's events are handled in Qt's loop.
  SaverSkies(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, WaylandConnection& wayland);
  ~SaverSkies();
  SaverSkies(const SaverSkies&) = delete;
  SaverSkies& operator=(const SaverSkies&) = delete;

  void Show();

 private:
  struct OutputCover {
    std::uint32_t output;  // the registry name
    std::unique_ptr<WaylandWindow> window;
    SkyShell* shell;  // the sky's, which the window owns; nullptr while none is made
    bool closed = false;  // the compositor closed its sky; it is made again or dropped after the events at hand
  };
  // What the events at hand did, weighed once they have all been handled.
  struct EventsAtHand {
    bool queued = false;  // AfterEvents is to run
    bool outputs_changed = false;
    bool keyboard_left = false;
    // The output whose sky the keyboard left first among them; nullopt for a sky destroyed since.
    std::optional<std::uint32_t> keyboard_left_sky;
  };

  void AfterEventsAtHand();
  void AfterEvents();
  void CoverOutputs();
  void Cover(std::uint32_t output);
  void Closed(std::uint32_t output);
  void MakeClosedSkiesAgain();
  void Drop(std::uint32_t output);
  bool Forget(std::uint32_t output);
  OutputCover* CoverOf(const wl_surface* sky);
  OutputCover* CoverOn(std::uint32_t output);
  bool Covering(std::optional<std::uint32_t> output) const;
  void KeyboardEntered(wl_surface* surface);
  void KeyboardLeft(wl_surface* surface);
  bool KeyboardTaken(std::optional<std::uint32_t> left);
  void AskForKeyboard();
  void PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at);
  void PointerLeft(wl_surface* surface);
  void PointerAt(QPointF at);
  void Heard(const UserInput& input);

  Clock& clock_;
  RandomSource& random_;
  std::span<const TimerLayout> timers_;
  WaylandConnection& wayland_;
  QObject after_events_;      // runs what must wait until the events at hand have been handled
  EventsAtHand at_hand_;
  std::vector<OutputCover> covers_;
  SkyShell* made_shell_ = nullptr;  // the last sky's, until its cover holds it
  std::optional<std::uint32_t> pointer_over_;   // the output whose sky the pointer is over
  // The output whose sky the pointer left last, while it has entered none of the skies since.
  std::optional<std::uint32_t> pointer_left_;
  std::optional<std::uint32_t> keyboard_on_;    // the output whose sky has the keyboard
  EndingInput ending_input_;
  bool shown_ = false;
};

// Runs the screensaver on `wayland` until input ends it; returns the exit status. A desktop with
// neither layers nor a full-screen window kept above the rest, where other windows could cover it,
// is one line on stderr and status 1.
int RunSaver(Clock& clock, RandomSource& random, WaylandConnection& wayland);
