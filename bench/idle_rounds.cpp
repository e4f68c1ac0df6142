#include "idle_rounds.h"

#include <chrono>
#include <stdexcept>

#include "x11/poll_until.h"
#include "x11/processes.h"

using namespace std::chrono_literals;

namespace {

constexpr int kRounds = 5;
constexpr auto kSaverEndTimeout = 10s;

void ExpectRunning(x11_harness::ChildProcess& watcher) {
  if (const auto ended = watcher.WaitForExit(0ms))
    throw std::runtime_error("the watcher ended, " + x11_harness::Describe(*ended) + ": " + watcher.StandardError());
}

}  // namespace

// The first period begins for the watcher and for the bench's probe each where it begins to wait,
// a moment apart; the key that ends a screensaver begins every other period for both at once.
std::vector<double> IdleRounds(x11_harness::ChildProcess& watcher, const std::function<double()>& idle_to_frame,
                               const std::function<void()>& input) {
  std::vector<double> rounds;
  for (int round = 0; round <= kRounds; ++round) {
    double milliseconds = 0;
    try {
      milliseconds = idle_to_frame();
    } catch (const std::runtime_error&) {
      ExpectRunning(watcher);  // a watcher that ended says why
      throw;
    }
    if (round > 0) rounds.push_back(milliseconds);
    input();
    if (!x11_harness::PollUntil(kSaverEndTimeout, [&] { return x11_harness::DescendantsOf(watcher.pid()).empty(); }))
      throw std::runtime_error("the screensaver did not end on a key");
    ExpectRunning(watcher);
  }
  return rounds;
}
