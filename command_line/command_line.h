#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// How the greeting was started. Plainly it is the greeting in a window of its own; screensaver
// hosts start it with --root and the window to draw in, in XSCREENSAVER_WINDOW, and a settings
// preview may name its window with --window-id. An idle daemon starts it with --saver, as a
// screensaver of its own over every monitor. Started once in a session with --idle, it is an idle
// daemon of its own, which starts that screensaver after so many seconds without input.
struct CommandLine {
  enum class Action { kRun, kPrintHelp, kPrintVersion, kRefuse };
  Action action = Action::kRun;
  // Inside a screensaver host's window rather than in a window of its own.
  bool in_host_window = false;
  // A screensaver of its own: every monitor covered, ended by any input.
  bool saver = false;
  // The seconds without input after which --idle shows the screensaver.
  std::optional<std::uint32_t> idle_seconds;
  // The window --window-id names: it wins over the environment's.
  std::optional<std::uint32_t> window_id;
  // What is wrong, where the command line is refused.
  std::string error;
};

// The options after the program's name. Each may start with one dash or two, as hosts write them.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// An X window id, "0x…" in hex or decimal; nullopt for anything else, None (0) included.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// The host's window: the command line's, else the one XSCREENSAVER_WINDOW names, blanks round it
// allowed (`environment` is that variable's value, nullptr where it is unset); else what is
// missing, in one sentence.
struct HostWindow {
  std::optional<std::uint32_t> id;
  std::string error;
};
HostWindow HostWindowOf(const CommandLine& command_line, const char* environment);

// What the greeting answers without showing anything: the usage, its version, or why the command
// line is refused, on `out` or `errors`; returns the exit status. `program` names it.
int Answer(const CommandLine& command_line, std::string_view program, std::ostream& out, std::ostream& errors);

// The longest wait --idle takes: a day. A longer one is a typing mistake more likely than a wish.
inline constexpr std::uint32_t kLongestIdleSeconds = 24 * 60 * 60;

// The exit status for a command line the greeting refuses.
inline constexpr int kUsageStatus = 2;
