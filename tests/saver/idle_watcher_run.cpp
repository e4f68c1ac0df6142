#include "idle_watcher_run.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <fstream>
#include <string>
#include <thread>

#include "greeting_session.h"
#include "x11/poll_until.h"
#include "x11/processes.h"

using namespace std::chrono_literals;

x11_harness::ChildProcess StartIdleWatcher(const x11_harness::Environment& environment,
                                           const x11_harness::SignalsAtStart& at_start) {
  return x11_harness::ChildProcess({GREETING_BINARY, "--idle", std::to_string(kIdleSeconds)}, environment.Entries(),
                                   -1, at_start);
}

namespace {

// Whether `pid` is in the watcher's wait: a poll of its two descriptors, the idle source's and its
// signals', without a timeout, as the kernel shows the system call it sleeps in. Any other wait it
// makes (a call on the bus, a start-up round trip, the child that reads a setting) has an end or
// another count of descriptors.
bool InTheWatchersWait(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, descriptors, count, timeout;
  // "running", where it is in none.
  if (!(file >> number >> descriptors >> count >> timeout) || number == "running") return false;
#ifdef SYS_poll
  // poll's timeout is an int: -1 in the register's low half.
  return std::stol(number) == SYS_poll && count == "0x2" && (std::stoull(timeout, nullptr, 16) & 0xffffffffu) == 0xffffffffu;
#else
  return std::stol(number) == SYS_ppoll && count == "0x2" && timeout == "0x0";
#endif
}

}  // namespace

bool WaitUntilItWaits(const x11_harness::ChildProcess& watcher) {
  return x11_harness::PollUntil(kExitTimeout, [&] { return InTheWatchersWait(watcher.pid()); });
}

std::vector<pid_t> ChildrenOf(const x11_harness::ChildProcess& watcher) {
  std::vector<pid_t> children;
  for (const x11_harness::ProcessEntry& entry : x11_harness::RunningProcesses())
    if (entry.parent == watcher.pid() && entry.state != 'Z') children.push_back(entry.pid);
  return children;
}

std::optional<pid_t> WaitUntilItShows(const x11_harness::ChildProcess& watcher,
                                      std::chrono::steady_clock::time_point last_input, const DesktopLook& covered) {
  const bool shown = covered(kIdleTime + kCoverTimeout);
  EXPECT_TRUE(shown) << "the screensaver never showed; stderr: " << watcher.StandardError();
  if (!shown) return std::nullopt;
  EXPECT_GE(std::chrono::steady_clock::now() - last_input, kIdleTime) << "it showed before the idle time";
  const std::vector<pid_t> children = ChildrenOf(watcher);
  EXPECT_EQ(children.size(), 1u);
  if (children.size() != 1) return std::nullopt;
  EXPECT_EQ(x11_harness::CommandLineOf(children[0]), (std::vector<std::string>{GREETING_BINARY, "--saver"}));
  return children[0];
}

void WaitUntilItHasGone(x11_harness::ChildProcess& watcher, const DesktopLook& uncovered) {
  EXPECT_TRUE(x11_harness::PollUntil(kExitTimeout, [&] { return ChildrenOf(watcher).empty(); }))
      << "the screensaver did not end";
  EXPECT_TRUE(uncovered(kCoverTimeout)) << "the desktop stayed covered";
  EXPECT_FALSE(watcher.WaitForExit(0ms)) << "the watcher ended; stderr: " << watcher.StandardError();
}

void ExpectNothingShowsFor(const x11_harness::ChildProcess& watcher, std::chrono::seconds time,
                           const std::function<void()>& each_second, const DesktopLook& uncovered) {
  const auto start = std::chrono::steady_clock::now();
  for (std::chrono::seconds waited{1}; waited <= time; waited += 1s) {
    each_second();
    std::this_thread::sleep_until(start + waited);
    ASSERT_EQ(ChildrenOf(watcher), std::vector<pid_t>{}) << "it started the screensaver after " << waited.count() << " s";
    ASSERT_TRUE(uncovered(0ms)) << "the desktop was covered";
  }
}
