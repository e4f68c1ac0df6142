/*
 * Answers the tests' questions about processes from Linux's /proc file system. DescendantsOf
 * searches one table taken by RunningProcesses, so its answer is a snapshot; the other lookups
 * read one process's file afresh on each call. A file that cannot be opened yields no lines, so a
 * vanished process gives an empty result, not an error.
 */
#include "x11/processes.h"

#include <algorithm>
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
    // A process that ended after it was listed leaves the line empty, with no parentheses to find.
    if (open == std::string::npos || close == std::string::npos) continue;
    // Taking the outermost parentheses, "7 (a) b) S 1 7" gives the command "a) b", then state S,
    // parent 1 and group 7.
    ProcessEntry process{static_cast<pid_t>(std::stoi(name)), line.substr(open + 1, close - open - 1), 0, 0, 0};
    std::istringstream(line.substr(close + 1)) >> process.state >> process.parent >> process.group;
    processes.push_back(process);
  }
  return processes;
}

std::vector<pid_t> DescendantsOf(pid_t ancestor) {
  const std::vector<ProcessEntry> processes = RunningProcesses();
  std::vector<pid_t> found{ancestor};
  // Each pass over the table takes in the children of one process found so far.
  for (std::size_t searched = 0; searched < found.size(); ++searched)
    for (const ProcessEntry& process : processes)
      if (process.parent == found[searched] && process.state != 'Z') found.push_back(process.pid);
  // The ancestor was only the seed of the search.
  found.erase(found.begin());
  return found;
}

std::vector<std::string> CommandLineOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> arguments;
  // A null byte ends each argument, so empty arguments and ones with blanks survive.
  for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

std::vector<std::string> MappedFilesOf(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> files;
  std::string line;
  while (std::getline(maps, line)) {
    const auto path = line.find('/');
    // Anonymous memory and entries such as [heap] have no path.
    if (path == std::string::npos) continue;
    std::string file = line.substr(path);
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace x11_harness
