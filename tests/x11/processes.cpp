#include "x11/processes.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace x11_harness {

std::vector<ProcessEntry> RunningProcesses() {
  std::vector<ProcessEntry> processes;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (command) state ppid pgrp …; the command may hold blanks and parentheses.
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    ProcessEntry process{static_cast<pid_t>(std::stoi(name)), line.substr(open + 1, close - open - 1), 0, 0, 0};
    std::istringstream(line.substr(close + 1)) >> process.state >> process.parent >> process.group;
    processes.push_back(process);
  }
  return processes;
}

}  // namespace x11_harness
