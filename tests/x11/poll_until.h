#pragma once

#include <chrono>
#include <thread>

namespace x11_harness {

// Asks `done` every few milliseconds until it answers true or `timeout` has passed; returns its
// last answer. Waiting for a state instead of sleeping a fixed time keeps slow machines green and
// fast ones fast.
template <typename Done>
bool PollUntil(std::chrono::milliseconds timeout, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace x11_harness
