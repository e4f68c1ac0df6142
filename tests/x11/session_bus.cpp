/*
 * Runs a dbus-daemon and waits for its address, watching for its exit too, so that an early death
 * throws without using up the five seconds.
 */
#include "x11/session_bus.h"

#include <stdexcept>

#include "x11/environment.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace x11_harness {

SessionBus::SessionBus()
    : daemon_({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, Environment().Entries()) {
  // It prints its address once it listens, as one line.
  if (!PollUntil(5s, [&] { return daemon_.StandardOutput().ends_with('\n') || daemon_.WaitForExit(0ms); }) ||
      daemon_.WaitForExit(0ms))
    throw std::runtime_error("no session bus: " + daemon_.StandardError());
  address_ = daemon_.StandardOutput();
  // Drops the newline, which the wait above guarantees is there.
  address_.pop_back();
}

}  // namespace x11_harness
