#include "process_usage.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

#include "x11/processes.h"

namespace {

std::ifstream OpenProc(pid_t pid, const char* file) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + file;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return in;
}

// A "Name:   1234 kB" line of /proc/<pid>/status or smaps_rollup, in MB.
double Megabytes(pid_t pid, const char* file, const std::string& name) {
  std::ifstream in = OpenProc(pid, file);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
    return std::stod(line.substr(name.size() + 1)) * 1024 / 1e6;
  }
  throw std::runtime_error("no " + name + " in /proc/" + std::to_string(pid) + "/" + file);
}

// The time the scheduler has run each of the process's threads, summed, exact to the nanosecond;
// nullopt once the process is gone. The utime and stime of /proc/<pid>/stat are sampled at the
// scheduler's tick, which a program that runs for a few tens of microseconds every 10 ms meets only
// now and then.
std::optional<double> RunSeconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double seconds = 0;
  int threads_read = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long on_cpu_ns = 0;
    if (!(in >> on_cpu_ns)) continue;  // the thread ended meanwhile
    seconds += static_cast<double>(on_cpu_ns) / 1e9;
    ++threads_read;
  }
  if (error || threads_read == 0) return std::nullopt;
  return seconds;
}

double CpuSeconds(pid_t pid) {
  const std::optional<double> seconds = RunSeconds(pid);
  if (!seconds) throw std::runtime_error("cannot read the run time of process " + std::to_string(pid));
  return *seconds;
}

std::map<pid_t, double> RunSecondsOfDescendants() {
  std::map<pid_t, double> seconds;
  for (const pid_t pid : x11_harness::DescendantsOf(getpid()))
    if (const auto run = RunSeconds(pid)) seconds[pid] = *run;
  return seconds;
}

}  // namespace

bool MapsFileNamed(pid_t pid, std::string_view name) {
  std::ifstream in = OpenProc(pid, "maps");
  for (std::string line; std::getline(in, line);) {
    const std::size_t file = line.find('/');
    if (file != std::string::npos && line.find(name, file) != std::string::npos) return true;
  }
  return false;
}

ProcessMemory MemoryOf(pid_t pid) {
  return {Megabytes(pid, "status", "VmHWM"), Megabytes(pid, "status", "VmRSS"),
          Megabytes(pid, "smaps_rollup", "Private_Dirty"), Megabytes(pid, "status", "RssFile"),
          Megabytes(pid, "status", "RssShmem")};
}

CpuTimes CpuOver(pid_t client, pid_t server, std::chrono::seconds period, std::optional<pid_t> compositor) {
  const auto compositor_seconds = [&] { return compositor ? CpuSeconds(*compositor) : 0.0; };
  const auto start = std::chrono::steady_clock::now();
  const double client_before = CpuSeconds(client), server_before = CpuSeconds(server);
  const double compositor_before = compositor_seconds();
  std::this_thread::sleep_until(start + period);
  const double client_after = CpuSeconds(client), server_after = CpuSeconds(server);
  const double compositor_after = compositor_seconds();
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  return {taken.count(), client_after - client_before, server_after - server_before,
          compositor_after - compositor_before};
}

// A process that ends within the period is left out; one that starts in it counts from its start.
SessionCpu SessionCpuOver(std::chrono::seconds period) {
  const auto start = std::chrono::steady_clock::now();
  const std::map<pid_t, double> before = RunSecondsOfDescendants();
  std::this_thread::sleep_until(start + period);
  const std::map<pid_t, double> after = RunSecondsOfDescendants();
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  double cpu = 0;
  for (const auto& [pid, seconds] : after) {
    const auto earlier = before.find(pid);
    cpu += seconds - (earlier == before.end() ? 0 : earlier->second);
  }
  return {taken.count(), cpu};
}
