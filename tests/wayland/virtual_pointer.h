#pragma once

#include "wayland/pointer_device.h"

struct zwlr_virtual_pointer_v1;

namespace wayland_harness {

// A pointer through wlroots' virtual-pointer protocol (sway and other wlroots desktops): a device of
// its own on the seat, whose requests come together in frames, as a real device's events do.
class VirtualPointer : public PointerDevice {
 public:
  // The client must offer the protocol's manager and an output.
  explicit VirtualPointer(Client& client);
  ~VirtualPointer() override;

  void MoveTo(int x, int y) override;
  void MoveBy(int dx, int dy) override;
  void Left(bool pressed) override;
  void Wheel(int steps) override;

 private:
  // Ends the frame and waits until the compositor has handled it.
  void Send();

  Client& client_;
  zwlr_virtual_pointer_v1* pointer_;
};

}  // namespace wayland_harness
