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

// The live processes below `ancestor`, children, their children and so on, not `ancestor` itself.
std::vector<pid_t> DescendantsOf(pid_t ancestor);

// The arguments process `pid` was started with; empty once it is gone.
std::vector<std::string> CommandLineOf(pid_t pid);

// The files process `pid` has mapped into its memory, libraries and plugins among them; empty once it
// is gone.
std::vector<std::string> MappedFilesOf(pid_t pid);

}  // namespace x11_harness
