// The --idle watcher while it waits, as it waits through a working day: on Xvfb, with a key typed
// through XTest every second for a minute, so that the idle time it waits for (ten minutes) never
// comes. Prints its CPU over that minute, as a share of one core, the times the scheduler woke it,
// and its peak resident memory beside the X server's. A figure, not a test: nothing fails on a goal.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "process_usage.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/x_connection.h"
#include "x11/xvfb_server.h"

namespace {

constexpr auto kPeriod = std::chrono::seconds(60);
// Its goals: a hundredth of a percent of a core, and 10 MB.
constexpr double kCpuGoalPercent = 0.01, kPeakGoalMegabytes = 10;

// The times the process gave the processor up to wait, and was woken again: voluntary context
// switches, from /proc/<pid>/status.
long Wakeups(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

}  // namespace

int main() {
  try {
    x11_harness::XvfbServer server(1920, 1080);
    x11_harness::ChildProcess watcher(
        {GREETING_BINARY, "--idle", "600"},
        x11_harness::Environment().Set("DISPLAY", server.display_name()).Unset("WAYLAND_DISPLAY").Entries());
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past its start-up
    std::atomic<bool> typing = true;
    std::thread typist([&] {
      x11_harness::XConnection x(server.display_name());
      while (typing) {
        x11_harness::TapKey(x, "space");
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    });
    const long woken_before = Wakeups(watcher.pid());
    const CpuTimes cpu = CpuOver(watcher.pid(), server.pid(), kPeriod);
    const long woken = Wakeups(watcher.pid()) - woken_before;
    typing = false;
    typist.join();
    const ProcessMemory memory = MemoryOf(watcher.pid()), server_memory = MemoryOf(server.pid());
    const double watcher_percent = 100 * cpu.client / cpu.seconds, server_percent = 100 * cpu.server / cpu.seconds;
    std::printf("idle watcher waiting %.0f s, a key each second:\n", cpu.seconds);
    std::printf("  watcher CPU %.4f %% of a core (goal <= %.2f %%), woken %ld times\n", watcher_percent,
                kCpuGoalPercent, woken);
    std::printf("  Xvfb CPU    %.4f %% of a core\n", server_percent);
    std::printf("  watcher peak RSS %.1f MB (goal <= %.0f MB), of it %.1f MB its own, %.1f MB libraries' pages\n",
                memory.peak, kPeakGoalMegabytes, memory.private_dirty, memory.files);
    std::printf("  Xvfb peak RSS    %.1f MB\n", server_memory.peak);
    if (!watcher.WaitForExit(std::chrono::milliseconds(0))) watcher.Terminate(std::chrono::seconds(5));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "idle_watcher: %s\n", error.what());
    return 1;
  }
  return 0;
}
