#pragma once

#include "wayland/pointer_device.h"

namespace wayland_harness {

// A pointer through KWin's fake-input protocol, which KWin offers only to the programs its settings
// trust. Absolute moves need the protocol's version 3.
class FakePointer : public PointerDevice {
 public:
  // The client must offer fake input and an output.
  explicit FakePointer(Client& client);

  // Throws std::runtime_error where KWin's fake input is older than version 3.
  void MoveTo(int x, int y) override;
  void MoveBy(int dx, int dy) override;
  void Left(bool pressed) override;
  void Wheel(int steps) override;

 private:
  Client& client_;
};

}  // namespace wayland_harness
