/*
 * Runs picom as a child process and takes an owner of the compositing selection as the sign that
 * it is at work. The constructor polls for that owner, and the destructor terminates the child.
 */
#include "x11/compositor.h"

#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>

#include "x11/environment.h"
#include "x11/poll_until.h"

namespace x11_harness {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(2);

}  // namespace

bool Compositing(XConnection& connection) {
  Display* display = connection.display();
  return XGetSelectionOwner(display, XInternAtom(display, "_NET_WM_CM_S0", False)) != None;
}

// No configuration file, so that the user's does not change what is measured: picom's defaults.
Compositor::Compositor(const std::string& display_name, XConnection& connection)
    : process_({"picom", "--backend", "xrender", "--config", "/dev/null"},
               Environment().Set("DISPLAY", display_name).Entries()) {
  // An exit ends the wait too, so a picom that fails at once is reported without using up the 20
  // seconds; the check below tells the two endings apart.
  const bool started = PollUntil(kStartTimeout, [&] {
    return Compositing(connection) || process_.WaitForExit(std::chrono::milliseconds(0));
  });
  if (!started || process_.WaitForExit(std::chrono::milliseconds(0)))
    throw std::runtime_error("picom did not start compositing: " + process_.StandardError());
}

Compositor::~Compositor() { process_.Terminate(kStopGrace); }

}  // namespace x11_harness
