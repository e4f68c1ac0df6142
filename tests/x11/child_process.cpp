/*
 * Runs a program as the leader of a process group of its own, with its output going to memory
 * files that can be read at any time, even after it has ended. The constructor prepares everything
 * that allocates, then forks; the child sets up its signals, group and descriptors and executes
 * the program. WaitForExit, Terminate and the destructor all end in KillGroupAndReap, which kills
 * the group and stores the status. Once that status is set, they answer from it and no longer
 * signal or wait for the pid, which the system may have given to another process.
 */
#include "x11/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "x11/processes.h"

namespace x11_harness {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

// The pointers refer into `strings`, which must outlive them unchanged. Building them allocates,
// so it is done before the fork.
std::vector<char*> NullTerminated(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void ThrowErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Runs in the forked child, so only async-signal-safe calls.
[[noreturn]] void ExecChild(char* const* argv, char* const* envp, pid_t parent, int stdout_fd, int stderr_fd,
                            int inherited_fd, const sigset_t& blocked, const std::vector<int>& ignored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : ignored) sigaction(signal, &ignore, nullptr);
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  setpgid(0, 0);
  // The kernel forgets a parent that died before this call, hence the check of the parent's pid
  // after it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the test died before the line above took effect
  const int null_fd = open("/dev/null", O_RDWR);
  // Copies made by dup2 stay open across exec, while the memory files' own descriptors, made with
  // MFD_CLOEXEC, close there.
  dup2(null_fd, STDIN_FILENO);
  dup2(stdout_fd, STDOUT_FILENO);
  dup2(stderr_fd, STDERR_FILENO);
  // Clears the close-on-exec flag, the only descriptor flag there is.
  if (inherited_fd >= 0) fcntl(inherited_fd, F_SETFD, 0);
  // Returns only on failure; the child then reports status 127, as a shell does for a command it
  // cannot find.
  execvpe(argv[0], argv, envp);
  constexpr char kMessage[] = "x11_harness: cannot run the program\n";
  // Nothing more can be done if even this fails: the status below still tells.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(127);
}

// The live processes of the group `group`, but its leader; zombies are dead already.
std::vector<pid_t> GroupMembers(pid_t group) {
  std::vector<pid_t> members;
  for (const ProcessEntry& process : RunningProcesses())
    if (process.group == group && process.pid != group && process.state != 'Z') members.push_back(process.pid);
  return members;
}

// All that was written to the file `fd` so far.
std::string ContentsOf(int fd) {
  std::string text;
  char buffer[4096];
  for (off_t offset = 0;;) {
    // The child writes through the same open file, so its offset is shared. Reading at an offset
    // of our own leaves the place of the child's next write alone.
    const ssize_t count = pread(fd, buffer, sizeof buffer, offset);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    offset += count;
  }
  return text;
}

}  // namespace

std::string Describe(const ExitStatus& status) {
  if (status.exited) return "exit status " + std::to_string(status.code);
  return "killed by signal " + std::to_string(status.signal) + (status.core_dumped ? " (core dumped)" : "");
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           int inherited_fd, const SignalsAtStart& at_start)
    : stdout_fd_(memfd_create("child-stdout", MFD_CLOEXEC)), stderr_fd_(memfd_create("child-stderr", MFD_CLOEXEC)) {
  if (stdout_fd_ < 0 || stderr_fd_ < 0) {
    // The calls to close may change errno, and the exception should carry the first failure.
    const int error = errno;
    if (stdout_fd_ >= 0) close(stdout_fd_);
    if (stderr_fd_ >= 0) close(stderr_fd_);
    errno = error;
    ThrowErrno("memfd_create");
  }
  const std::vector<char*> args = NullTerminated(argv);
  const std::vector<char*> envp = NullTerminated(environment);
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : at_start.blocked) sigaddset(&blocked, signal);
  // Taken before the fork, for the child to compare with its getppid.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    close(stdout_fd_);
    close(stderr_fd_);
    ThrowErrno("fork");
  }
  if (pid_ == 0)
    ExecChild(args.data(), envp.data(), parent, stdout_fd_, stderr_fd_, inherited_fd, blocked, at_start.ignored);
  setpgid(pid_, pid_);  // also here, so that killing the group works even before the child runs
}

ChildProcess::~ChildProcess() {
  if (!status_) Kill();
  close(stdout_fd_);
  close(stderr_fd_);
}

std::optional<ExitStatus> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    // When nothing has ended yet, waitid with WNOHANG also returns 0 and leaves si_pid at 0, so
    // the pid is what tells the two cases apart.
    siginfo_t info{};
    // WNOWAIT leaves the process a zombie, so its pid, and with it the group, cannot be reused yet.
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) {
      // Listed before the kill below, which would leave nothing to find.
      left_running_ = GroupMembers(pid_);
      return KillGroupAndReap();
    }
    // Checked after the look at the process, so a timeout of zero still notices one that has
    // already ended.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
  return status_;
}

ExitStatus ChildProcess::Terminate(std::chrono::milliseconds grace) {
  if (status_) return *status_;
  // Only the process itself is asked to end; the rest of its group gets SIGKILL once it has ended
  // or `grace` is over.
  kill(pid_, SIGTERM);
  if (const auto status = WaitForExit(grace)) return *status;
  return Kill();
}

ExitStatus ChildProcess::Kill() { return status_ ? *status_ : KillGroupAndReap(); }

ExitStatus ChildProcess::KillGroupAndReap() {
  // A negative pid means the group. The leader is not reaped yet, so the number is still its own,
  // and a leader that has already exited keeps its exit status despite the signal.
  kill(-pid_, SIGKILL);
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  status_ = ExitStatus{WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : 0, WIFSIGNALED(raw) ? WTERMSIG(raw) : 0,
                       WIFSIGNALED(raw) && WCOREDUMP(raw)};
  return *status_;
}

std::string ChildProcess::StandardOutput() const { return ContentsOf(stdout_fd_); }

std::string ChildProcess::StandardError() const { return ContentsOf(stderr_fd_); }

}  // namespace x11_harness
