#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace x11_harness {

// One line of the process table, as /proc shows it.
struct ProcessEntry {
  pid_t pid;
  std::string command;  // the program's name, cut to 15 characters
  char state;           // 'Z' for a zombie, which is dead already
  pid_t parent;
  pid_t group;
};

// Every process that runs now; one that ends while the table is read is left out.
std::vector<ProcessEntry> RunningProcesses();

}  // namespace x11_harness
