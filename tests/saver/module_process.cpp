/*
 * Examines processes from outside through the harness's process list and /proc; each call reads
 * afresh, so an answer may be outdated once returned.
 */
#include "module_process.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "x11/processes.h"

namespace fs = std::filesystem;

namespace {

// The NUL-separated entries of /proc/<pid>/<name>; empty once the process is gone.
std::vector<std::string> ProcEntries(pid_t pid, const char* name) {
  std::ifstream file(fs::path("/proc") / std::to_string(pid) / name, std::ios::binary);
  std::vector<std::string> entries;
  for (std::string entry; std::getline(file, entry, '\0');) entries.push_back(entry);
  return entries;
}

}  // namespace

std::optional<pid_t> RunningProcessOf(const fs::path& program) {
  for (const x11_harness::ProcessEntry& process : x11_harness::RunningProcesses()) {
    if (process.state == 'Z') continue;
    const std::vector<std::string> argv = ProcEntries(process.pid, "cmdline");
    // Empty for a kernel thread or a process that ended since the listing. The first argument must
    // equal the path exactly: `./saver` does not match `/tmp/saver`.
    if (!argv.empty() && argv.front() == program.string()) return process.pid;
  }
  return std::nullopt;
}

std::optional<x11_harness::XWindow> SaverWindowOf(pid_t pid) {
  constexpr std::string_view kVariable = "XSCREENSAVER_WINDOW=";
  // Base 0 takes hex and decimal alike, `0x1a` and `26` both giving 26; a value that is no number
  // throws.
  for (const std::string& entry : ProcEntries(pid, "environ"))
    if (entry.starts_with(kVariable)) return std::stoul(entry.substr(kVariable.size()), nullptr, 0);
  return std::nullopt;
}

bool ProcessEnded(pid_t pid) {
  const auto processes = x11_harness::RunningProcesses();
  // Only the pid is compared, so a new process that reused it counts as still running.
  return std::none_of(processes.begin(), processes.end(), [&](const x11_harness::ProcessEntry& process) {
    return process.pid == pid && process.state != 'Z';
  });
}
