/*
 * Swaps the process image through execv, keeping pid and environment; execv returns only on
 * failure, so what follows is the error path.
 */
#include "app/start_idle_watcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/program_locations.h"

int StartIdleWatcher(char* argv[]) {
  const std::filesystem::path watcher = IdleWatcherProgram();
  execv(watcher.c_str(), argv);
  std::fprintf(stderr, "%s: cannot run the idle watcher %s: %s\n", program_invocation_short_name, watcher.c_str(),
               std::strerror(errno));
  return 1;
}
