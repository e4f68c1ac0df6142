#include "display/gnome/gnome_screen_blank.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

extern char** environ;

using namespace std::chrono_literals;

namespace {

// gsettings answers at once, from dconf's database file; one that does not is not waited for.
constexpr std::chrono::milliseconds kAnswerTimeout = 2s;

// What `gsettings get org.gnome.desktop.session idle-delay` prints, as "uint32 300"; empty where
// it prints nothing in time, or cannot run. Asked of gsettings in a process of its own, so that
// GIO and its settings backend never load into the watcher, which stays small for the whole session.
std::string AskGsettings() {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // It starts with the signals as a program starts, not with the watcher's blocked ones.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char program[] = "gsettings", get[] = "get", schema[] = "org.gnome.desktop.session", key[] = "idle-delay";
  char* const arguments[] = {program, get, schema, key, nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string answer;
  if (error == 0) {
    const auto until = std::chrono::steady_clock::now() + kAnswerTimeout;
    char chunk[64];
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd ready{pipe_ends[0], POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
        answer.clear();
        kill(pid, SIGKILL);
        break;
      }
      const ssize_t got = read(pipe_ends[0], chunk, sizeof chunk);
      if (got <= 0) break;
      answer.append(chunk, static_cast<std::size_t>(got));
    }
    waitpid(pid, nullptr, 0);
  }
  close(pipe_ends[0]);
  return answer;
}

// The seconds of "uint32 N"; nullopt for anything else.
std::optional<long long> Seconds(std::string_view answer) {
  constexpr std::string_view kType = "uint32 ";
  if (!answer.starts_with(kType)) return std::nullopt;
  answer.remove_prefix(kType.size());
  long long seconds = 0;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), seconds);
  if (error != std::errc() || std::string_view(end, answer.data() + answer.size()).find_first_not_of('\n') !=
                                  std::string_view::npos)
    return std::nullopt;
  return seconds;
}

}  // namespace

std::optional<std::string> ScreenBlankNotice(std::chrono::milliseconds without_input) {
  const std::optional<long long> delay = Seconds(AskGsettings());
  if (!delay || *delay == 0 || std::chrono::seconds(*delay) > without_input) return std::nullopt;
  const std::string seconds = std::to_string(std::chrono::floor<std::chrono::seconds>(without_input).count());
  return "GNOME blanks the screen after " + std::to_string(*delay) +
         " s without input (Screen Blank), no later than the greeting would show after " + seconds +
         " s: gsettings set org.gnome.desktop.session idle-delay 0, or a value above " + seconds + ", lets it show";
}
