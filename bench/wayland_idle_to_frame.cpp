#include "wayland_idle_to_frame.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "idle_rounds.h"
#include "x11/child_process.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kShowTimeout = 10s;
// The log is read this long apart, so that reading it takes next to nothing from the screensaver
// starting beside the bench.
constexpr auto kReadEvery = 500ms;

}  // namespace

std::vector<double> IdleToFrameOnWayland(const std::vector<std::string>& watcher_command,
                                         x11_harness::Environment environment, std::size_t outputs,
                                         const std::function<LogStamp()>& heard_idle,
                                         const std::function<void()>& input) {
  x11_harness::ChildProcess watcher(watcher_command, environment.Set(kLogRequests, "client").Entries());
  bool first = true;
  return IdleRounds(
      watcher,
      [&] {
        // This round's screensaver logs after what the last one left, the first one after the
        // watcher's start, since the first input may come late.
        const std::size_t from = first ? 0 : watcher.StandardError().size();
        first = false;
        const LogStamp idle = heard_idle();
        std::vector<LogStamp> shown;
        const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
        while (shown.size() < outputs && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(kReadEvery);
          shown = FirstFramesOfSkies(watcher.StandardError().substr(from));
        }
        if (shown.size() < outputs)
          throw std::runtime_error("the screensaver showed on " + std::to_string(shown.size()) + " of " +
                                   std::to_string(outputs) + " outputs: " + watcher.StandardError().substr(from, 2000));
        double last = MillisecondsBetween(idle, shown.front());
        for (const LogStamp frame : shown) last = std::max(last, MillisecondsBetween(idle, frame));
        return last;
      },
      input);
}
