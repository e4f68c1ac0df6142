#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// The screensaver the --idle watcher shows: the greeting, run with --saver in a process of its own
// and the watcher's environment, as an idle daemon runs it. Whatever the screensaver meets stays in
// that process; the watcher only hears that it ended.
class SaverChild {
 public:
  // `name` is the screensaver's argv[0]: the watcher's own, the greeting's, so that it names itself
  // alike. The greeting's program is found once, as the watcher starts (program_locations.h).
  explicit SaverChild(std::string name);
  ~SaverChild();
  SaverChild(const SaverChild&) = delete;
  SaverChild& operator=(const SaverChild&) = delete;

  // Starts it; false, and why on stderr, where it cannot.
  bool Start();
  // Asks it to end with SIGTERM, or, once asked, ends it with SIGKILL.
  void Terminate();
  void Kill();
  // Collects its end, where it has ended, without waiting; true once it has (or none runs).
  bool Reap();

 private:
  std::string name_;
  std::filesystem::path program_;
  pid_t pid_ = 0;
};
