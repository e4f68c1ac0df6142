#include "x11/window_manager.h"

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

WindowManager::WindowManager(const std::string& display_name, XConnection& connection)
    : process_({"openbox", "--sm-disable"}, Environment().Set("DISPLAY", display_name).Entries()) {
  // A window manager announces itself by owning the WM_S0 selection, as the ICCCM asks.
  const Atom manager_selection = XInternAtom(connection.display(), "WM_S0", False);
  const bool managing = PollUntil(kStartTimeout, [&] {
    return XGetSelectionOwner(connection.display(), manager_selection) != None ||
           process_.WaitForExit(std::chrono::milliseconds(0));
  });
  if (!managing || process_.WaitForExit(std::chrono::milliseconds(0)))
    throw std::runtime_error("openbox did not take over the screen: " + process_.StandardError());
}

WindowManager::~WindowManager() { process_.Terminate(kStopGrace); }

}  // namespace x11_harness
