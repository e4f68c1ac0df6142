// The --idle watcher's own program, which the greeting execs for --idle with its own command line:
// it links no Qt, so the process that waits all day stays small. No one starts it by hand; the
// package keeps it off the PATH.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/idle_watcher.h"
#include "command_line/command_line.h"

int main(int argc, char* argv[]) {
  const CommandLine command_line = ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (command_line.action != CommandLine::Action::kRun || !command_line.idle_seconds) {
    std::fprintf(stderr, "%s: the idle watcher runs only as the greeting's --idle SECONDS\n",
                 program_invocation_short_name);
    return kUsageStatus;
  }
  return RunIdleWatcher(std::chrono::seconds(*command_line.idle_seconds), argv[0]);
}
