#include "module_process.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The NUL-separated entries of /proc/<pid>/<name>; empty once the process is gone.
std::vector<std::string> ProcEntries(const fs::path& process, const char* name) {
  std::ifstream file(process / name, std::ios::binary);
  std::vector<std::string> entries;
  for (std::string entry; std::getline(file, entry, '\0');) entries.push_back(entry);
  return entries;
}

// The process's state letter from /proc/<pid>/stat; 0 once it is gone.
char State(const fs::path& process) {
  std::ifstream stat(process / "stat");
  std::string line;
  std::getline(stat, line);
  // pid (command) state …; the command may hold blanks and parentheses.
  const std::size_t after_command = line.rfind(')');
  if (after_command == std::string::npos) return 0;
  char state = 0;
  std::istringstream(line.substr(after_command + 1)) >> state;
  return state;
}

}  // namespace

std::optional<pid_t> RunningProcessOf(const fs::path& program) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::vector<std::string> argv = ProcEntries(entry.path(), "cmdline");
    if (!argv.empty() && argv.front() == program.string() && State(entry.path()) != 'Z')
      return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

std::optional<x11_harness::XWindow> HostWindowOf(pid_t pid) {
  constexpr std::string_view kVariable = "XSCREENSAVER_WINDOW=";
  for (const std::string& entry : ProcEntries(fs::path("/proc") / std::to_string(pid), "environ"))
    if (entry.starts_with(kVariable)) return std::stoul(entry.substr(kVariable.size()), nullptr, 0);
  return std::nullopt;
}

bool ProcessEnded(pid_t pid) {
  const char state = State(fs::path("/proc") / std::to_string(pid));
  return state == 0 || state == 'Z';
}
