#include "process_usage.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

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

// utime and stime are the 14th and 15th fields; the name, the 2nd, is in parentheses and may hold
// blanks, so counting starts after its closing one.
double CpuSeconds(pid_t pid) {
  std::ifstream in = OpenProc(pid, "stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string skipped;
  for (int field = 3; field <= 13; ++field) fields >> skipped;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system)) throw std::runtime_error("cannot parse /proc/" + std::to_string(pid) + "/stat");
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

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
