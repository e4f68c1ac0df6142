#pragma once

#include <string>

#include "x11/child_process.h"

namespace x11_harness {

// A D-Bus session bus of the test's own, on which nothing else runs: a program that looks for its
// desktop's services there finds none, never those of the desktop the tests themselves run in.
class SessionBus {
 public:
  // Throws std::runtime_error when the bus does not start within a few seconds.
  SessionBus();

  // Its address, as DBUS_SESSION_BUS_ADDRESS gives it.
  const std::string& address() const { return address_; }

 private:
  ChildProcess daemon_;
  std::string address_;
};

}  // namespace x11_harness
