#pragma once

#include <memory>

#include "wayland/client.h"

namespace wayland_harness {

// How far one click of a wheel scrolls, in the units of a pointer's axis events, as libinput
// reports a mouse wheel's click.
constexpr int kWheelClickDistance = 15;

// A pointer that the tests move and press as a person moves and presses a mouse, through whichever
// protocol for that the compositor offers. Positions and offsets are in the output's device pixels,
// as its screenshots show them. Each call has reached the compositor when it returns; each throws
// std::runtime_error when the connection breaks.
class PointerDevice {
 public:
  virtual ~PointerDevice() = default;

  // To `x`, `y` of the desktop's first output.
  virtual void MoveTo(int x, int y) = 0;
  virtual void MoveBy(int dx, int dy) = 0;
  // The left button down (true) or up.
  virtual void Left(bool pressed) = 0;
  // The wheel turned `steps` clicks, down (towards the user) where positive.
  virtual void Wheel(int steps) = 0;
};

// The pointer the compositor offers: wlroots' virtual pointer or else KWin's fake input. Throws
// std::runtime_error when it offers neither, or nothing to move the pointer on.
std::unique_ptr<PointerDevice> OfferedPointer(Client& client);

}  // namespace wayland_harness
