#pragma once

#include "temp_dir.h"
#include "wayland_desktop.h"
#include "x11/unprivileged_user.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A headless sway, drawing with pixman on outputs of the given size, side by side from the left,
// with Xwayland running from the start where asked. Its outputs are wlroots' headless ones,
// HEADLESS-1 and the next, or, nested, windows of another headless sway of its own (wlroots' Wayland
// backend), WL-1 and the next: only there can an output go as an unplugged monitor does, since
// wlroots 0.15 (sway 1.7) cannot disable a headless output. sway refuses to run as root, so there it
// runs as a system user of the tests' own, which lets the test's user into its Xwayland. What the
// outputs show is seen through wlroots' screencopy, without the pointer. Its seat has a pointer,
// made through wlroots' virtual-pointer protocol, which wayland_harness::Pointer moves and presses.
class SwayDesktop : public WaylandDesktop {
 public:
  enum class Xwayland { kOff, kOn };
  enum class Outputs { kHeadless, kNested };

  // Returns once sway takes clients and its Xwayland, where asked, takes the test's; throws
  // std::runtime_error when they do not within a few seconds. `settings` are lines of sway's config
  // besides the outputs', such as "seat * hide_cursor 500": sway takes a seat's devices off it as it
  // takes a seat's setting while it runs, and a virtual pointer does not come back.
  SwayDesktop(int width, int height, Xwayland xwayland = Xwayland::kOn, int outputs = 1,
              Outputs kind = Outputs::kHeadless, const std::string& settings = "");

  // Runs one of sway's commands, as swaymsg sends it, such as "output HEADLESS-1 disable"; throws
  // std::runtime_error when sway refuses it.
  void Command(const std::string& command) const;
  // The nested output of that name goes, as an unplugged monitor does: the outer sway closes its
  // window. Throws std::runtime_error where the outputs are not nested.
  void Unplug(const std::string& output) const;
  // "output NAME enable" for an output disabled before, and whatever the output then needs to show
  // what is on it again; throws as Command does.
  void EnableOutput(const std::string& name) const;
  // Powers the output off, as a monitor that sleeps, or on again, and then waits until it shows
  // what is on it; throws as Command does. False where sway takes the command but the output
  // stays as it was, as sway 1.7 fails to power a headless output off.
  bool PowerOutput(const std::string& name, bool on) const;
  // A key typed on the seat, through wlroots' virtual keyboard. The headless seat has no keyboard
  // until wtype makes one, and a client takes the keyboard only once the seat tells it there is
  // one: the key comes a moment later, as on a desktop with a keyboard plugged in. Throws
  // std::runtime_error when wtype fails.
  void TypeAKey() const;

  // `argv` run as sway's own user, as a program the desktop's user starts, such as a locker that
  // reads that user's password.
  std::vector<std::string> AsItsUser(std::vector<std::string> argv) const { return user_.Command(std::move(argv)); }

  // What the outputs show now, as grim saves it: all of them side by side.
  x11_harness::Image Screenshot() const override;
  // The same with the pointer drawn where it is, as the user sees it.
  x11_harness::Image ScreenshotWithPointer() const;

 private:
  // What swaymsg prints for `arguments`; throws std::runtime_error when sway refuses them.
  std::string Swaymsg(const std::vector<std::string>& arguments) const;
  // Waits until the output draws frames again; throws std::runtime_error when it does not.
  void WaitUntilDrawing(const std::string& name) const;
  struct Outer {};
  // The outer sway of a nested one: one headless output of the given size, on which each window of
  // the nested sway, one per output, floats at that size without a border.
  SwayDesktop(Outer, int width, int height);
  // Starts sway with `config` where `environment` says, and waits for it as the constructor says.
  void Start(const std::string& config, Xwayland xwayland, x11_harness::Environment environment);
  x11_harness::Image Shoot(bool with_pointer) const;
  // nullopt where grim hangs longer than `timeout`, as on an output that draws no frame.
  std::optional<x11_harness::Image> TryShoot(bool with_pointer, std::chrono::milliseconds timeout) const;

  x11_harness::UnprivilegedUser user_;
  std::unique_ptr<SwayDesktop> outer_;  // where the outputs are nested
  TempDir screenshots_;
};
