#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace x11_harness {

// How a child process ended.
struct ExitStatus {
  bool exited;  // it returned from main or called exit; otherwise `signal` killed it
  int code;     // the exit status, when it exited
  int signal;
  bool core_dumped;
};

// "exit status 1", "killed by signal 6 (core dumped)": for test failure messages.
std::string Describe(const ExitStatus& status);

// What a child starts with of its parent's signal state, as one whose parent blocks or ignores
// signals: exec keeps both, and a pending blocked signal too.
struct SignalsAtStart {
  std::vector<int> blocked;
  std::vector<int> ignored;
};

// A child process in a process group of its own, with stdin on /dev/null and stdout and stderr kept
// for the test to read. It dies with the test process, and whatever of its group is left when the
// object goes is killed, so no test leaves processes behind.
class ChildProcess {
 public:
  // Runs argv[0], looked up on PATH, with `environment` ("NAME=value" entries). The descriptor
  // `inherited_fd`, if not -1, stays open in the child under the same number; the signals `at_start`
  // names are blocked and ignored as it starts. Throws std::system_error when the process cannot be created.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               int inherited_fd = -1, const SignalsAtStart& at_start = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // How the process ended, if it ends within `timeout`; nullopt while it still runs.
  std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds timeout);
  // Sends SIGTERM, and SIGKILL if the process outlives `grace`.
  ExitStatus Terminate(std::chrono::milliseconds grace);

  // Everything the process has written to stdout so far.
  std::string StandardOutput() const;
  // Everything the process has written to stderr so far.
  std::string StandardError() const;

  // The other processes of its group that still ran when it was found ended, before they were
  // killed: what it started and left behind. Empty while it runs, or if it was killed first.
  const std::vector<pid_t>& GroupLeftRunning() const { return left_running_; }

 private:
  // KillGroupAndReap, unless the process was reaped already.
  ExitStatus Kill();
  // Kills the whole group, the process itself included if it still runs, and collects its status.
  ExitStatus KillGroupAndReap();

  pid_t pid_;
  int stdout_fd_;
  int stderr_fd_;
  std::optional<ExitStatus> status_;
  std::vector<pid_t> left_running_;
};

}  // namespace x11_harness
