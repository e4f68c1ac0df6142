// The --idle watcher while it waits, as it waits through a working day: on Xvfb, with a key typed
// through XTest every second for a minute, so that the idle time it waits for (ten minutes) never
// comes. Prints its CPU over that minute, as a share of one core, the times the scheduler woke it,
// and its peak resident memory beside the X server's. The greeting execs the watcher's own program
// at once, and the kernel counts a process's peak anew from an exec: the peak is the waiting
// program's alone, read once the process runs it. A figure, not a test: nothing fails on a goal.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "process_usage.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/poll_until.h"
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
    const auto runs_the_watcher = [&] {
      std::error_code error;
      return std::filesystem::read_symlink("/proc/" + std::to_string(watcher.pid()) + "/exe", error) ==
             IDLE_WATCHER_BINARY;
    };
    if (!x11_harness::PollUntil(std::chrono::seconds(5), runs_the_watcher))
      throw std::runtime_error("the greeting did not become the idle watcher: " + watcher.StandardError());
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
    const bool maps_qt = MapsFileNamed(watcher.pid(), "libQt");
    const double watcher_percent = 100 * cpu.client / cpu.seconds, server_percent = 100 * cpu.server / cpu.seconds;
    std::printf("idle watcher waiting %.0f s, a key each second:\n", cpu.seconds);
    std::printf("  watcher CPU %.4f %% of a core (goal <= %.2f %%), woken %ld times\n", watcher_percent,
                kCpuGoalPercent, woken);
    std::printf("  Xvfb CPU    %.4f %% of a core\n", server_percent);
    std::printf("  watcher peak RSS %.1f MB since its exec (goal <= %.0f MB), of it %.1f MB its own, %.1f MB"
                " libraries' pages; %s\n",
                memory.peak, kPeakGoalMegabytes, memory.private_dirty, memory.files,
                maps_qt ? "it maps Qt's libraries" : "no Qt library mapped");
    std::printf("  Xvfb peak RSS    %.1f MB\n", server_memory.peak);
    if (!watcher.WaitForExit(std::chrono::milliseconds(0))) watcher.Terminate(std::chrono::seconds(5));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "idle_watcher: %s\n", error.what());
    return 1;
  }
  return 0;
}
