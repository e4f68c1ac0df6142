#include "weston_run.h"

#include <stdexcept>

#include "items_on_screen.h"
#include "weston_desktop.h"

// The screenshot that finds the greeting drawn is taken before the period, so what it costs Weston
// stays out of Weston's CPU time.
RunFigures MeasureGreetingOnWeston(ScreenSize size, std::chrono::seconds period) {
  const WestonDesktop desktop(size.width, size.height, WestonDesktop::Xwayland::kOn);
  x11_harness::ChildProcess greeting({GREETING_BINARY}, desktop.Environment().Entries());
  if (!desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOver))
    throw std::runtime_error("the greeting did not show on Weston: " + greeting.StandardError());
  const auto xwayland = desktop.XwaylandPid();
  if (!xwayland) throw std::runtime_error("the greeting showed on Weston without Xwayland");
  const CpuTimes cpu = CpuOver(greeting.pid(), *xwayland, period, desktop.pid());
  return {cpu, MemoryOf(greeting.pid()), std::nullopt};
}
