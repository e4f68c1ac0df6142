#include "app/idle_watcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "app/idle_source_choice.h"
#include "app/saver_child.h"
#include "screensaver/idle_watch.h"

namespace {

// A screensaver asked to end ends at once on SIGTERM; one that does not within this time is killed.
constexpr std::chrono::milliseconds kSaverEndGrace = std::chrono::seconds(5);

void SayProblem(std::string_view problem) {
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(problem.size()),
               problem.data());
}

// SIGTERM and SIGCHLD, blocked and read from a descriptor, so that the one wait hears them beside
// the idle source. Their actions are the defaults, whatever the parent left: an ignored SIGCHLD
// would have the kernel reap the screensaver unseen.
class Signals {
 public:
  Signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGCHLD);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGTERM, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    descriptor_ = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  }
  ~Signals() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  Signals(const Signals&) = delete;
  Signals& operator=(const Signals&) = delete;

  // -1 where the descriptor could not be made, as when the process has too many open.
  int descriptor() const { return descriptor_; }

  struct Heard {
    bool terminate = false, child = false;
  };
  Heard Read() {
    Heard heard;
    signalfd_siginfo info;
    while (read(descriptor_, &info, sizeof info) == sizeof info) {
      if (info.ssi_signo == SIGTERM) heard.terminate = true;
      if (info.ssi_signo == SIGCHLD) heard.child = true;
    }
    return heard;
  }

 private:
  int descriptor_;
};

// The rule's deeds, done on the screensaver's process. A start that fails, and the end of an
// ending that takes too long, are told to the rule from the loop, not from within its own call.
class Watcher final : public IdleWatch::Deeds {
 public:
  explicit Watcher(const char* name) : saver_(name) {}

  int Run(IdleSource& source, Signals& signals) {
    IdleWatch watch(*this);
    // What came while the source was made, before the first wait.
    Hear(watch, source.Read());
    while (!status_) {
      std::array<pollfd, 2> ready{{{source.descriptor(), POLLIN, 0}, {signals.descriptor(), POLLIN, 0}}};
      if (poll(ready.data(), ready.size(), WaitMilliseconds()) < 0 && errno != EINTR) {
        SayProblem("cannot wait for the desktop's idle signal");
        return 1;
      }
      const Signals::Heard heard = signals.Read();
      if (heard.terminate) watch.EndAsked();
      if (ending_by_ && std::chrono::steady_clock::now() >= *ending_by_) {
        // Killed, it is gone once SIGCHLD says so: no more waits with an end, which would spin.
        saver_.Kill();
        ending_by_.reset();
      }
      if (heard.child && saver_.Reap()) SaverGone(watch);
      if (ready[0].revents != 0) Hear(watch, source.Read());
      if (start_failed_) {
        start_failed_ = false;
        SaverGone(watch);
      }
    }
    return *status_;
  }

  void StartSaver() override { start_failed_ = !saver_.Start(); }
  void EndSaver() override {
    saver_.Terminate();
    ending_by_ = std::chrono::steady_clock::now() + kSaverEndGrace;
  }
  void End(int status) override { status_ = status; }

 private:
  void Hear(IdleWatch& watch, const IdleSource::Heard& heard) {
    if (heard.idle) watch.Idle();
    if (heard.gone) {
      SayProblem(*heard.gone);
      watch.SourceGone();
    }
  }

  void SaverGone(IdleWatch& watch) {
    ending_by_.reset();
    watch.SaverEnded();
  }

  // No timer while it waits: only an ending screensaver is waited for with an end.
  int WaitMilliseconds() const {
    if (!ending_by_) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*ending_by_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }

  SaverChild saver_;
  bool start_failed_ = false;
  std::optional<std::chrono::steady_clock::time_point> ending_by_;
  std::optional<int> status_;
};

}  // namespace

int RunIdleWatcher(std::chrono::seconds without_input, const char* name) {
  Signals signals;
  if (signals.descriptor() < 0) {
    SayProblem("cannot hear SIGTERM and SIGCHLD through a signalfd");
    return 1;
  }
  const IdleOpening opening = OpenIdleSource(without_input);
  if (!opening.source) {
    SayProblem(opening.problem);
    return 1;
  }
  if (opening.notice) SayProblem(*opening.notice);
  Watcher watcher(name);
  return watcher.Run(*opening.source, signals);
}
