#pragma once

#include <wayland-client.h>

#include <QObject>
#include <QPointF>
#include <memory>
#include <span>
#include <vector>

#include "display/wayland/wayland_window.h"
#include "screensaver/ending_input.h"

class WaylandConnection;

// The greeting as a screensaver of its own (--saver) on a desktop with layers: a sky on the overlay
// layer of every output, each with a scene of its own in that output's size, taking the keyboard
// from every window. An output that comes is covered, one that goes is dropped. The pointer is
// hidden over the skies; a key, a button, a wheel turn or the pointer moving more than a few pixels
// ends it with status 0, as EndingInput rules.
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
    wl_output* output;
    std::unique_ptr<WaylandWindow> window;
  };

  void CoverOutputs();
  void CoverOutputsLater();
  void Cover(wl_output* output);
  void Drop(wl_output* output);
  void PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, QPointF at);
  void PointerAt(QPointF at);
  void Heard(const UserInput& input);

  Clock& clock_;
  RandomSource& random_;
  std::span<const TimerLayout> timers_;
  WaylandConnection& wayland_;
  wl_region* through_items_;  // empty: the pointer goes through the items to their sky
  QObject after_events_;      // runs what must wait until the event at hand has been handled
  std::vector<OutputCover> covers_;
  wl_output* pointer_over_ = nullptr;  // the output whose sky the pointer is over
  EndingInput ending_input_;
  bool shown_ = false;
};

// Runs the screensaver on `wayland` until input ends it; returns the exit status. A desktop
// without layers, where other windows could cover it, is one line on stderr and status 1.
int RunSaver(Clock& clock, RandomSource& random, WaylandConnection& wayland);
