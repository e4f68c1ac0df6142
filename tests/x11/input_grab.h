#pragma once

#include "x11/x_connection.h"

namespace x11_harness {

// Another program's hold on the keyboard or the pointer, as a menu that is open or a locked screen
// has it: while it holds, no other client can grab the same device.
class InputGrab {
 public:
  enum class Device { kKeyboard, kPointer };

  // Grabs `device` on the root window of `connection`; throws std::runtime_error where it cannot.
  InputGrab(XConnection& connection, Device device);
  ~InputGrab();
  InputGrab(const InputGrab&) = delete;
  InputGrab& operator=(const InputGrab&) = delete;

  // Lets go now; the grab is released when the object goes otherwise.
  void Release();

 private:
  XConnection& connection_;
  Device device_;
  bool held_ = true;
};

}  // namespace x11_harness
