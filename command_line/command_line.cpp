/*
 * Turns the program's arguments into one CommandLine value, then answers from that value.
 * ParseCommandLine splits each argument into name and value, fills the fields as it goes, and
 * gives back a refusal at the first thing it cannot accept. HostWindowOf and Answer work on the
 * finished result: the first settles which window to draw in, the second prints help, version or
 * the refusal and gives the exit status. Nothing here throws for bad input; a parser's nullopt
 * becomes an error sentence in its caller.
 */
#include "command_line/command_line.h"

#include <charconv>
#include <string>

namespace {

// The option's name without its one or two leading dashes, and the value after an "=", if any;
// nullopt where the argument is no option.
struct Option {
  // Both views point into the argument's own characters, so an Option must not outlive the
  // arguments.
  std::string_view name;
  std::optional<std::string_view> value;
};

std::optional<Option> AsOption(std::string_view argument) {
  if (!argument.starts_with('-')) return std::nullopt;
  // A bare "-" or "--" leaves an empty name, which ParseCommandLine refuses as an unknown option.
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return Option{argument, std::nullopt};
  // Splits at the first "=" only. "--idle=" gives an empty value rather than none, so ValueOf does
  // not go on to the next argument and the number parser refuses it.
  return Option{argument.substr(0, equals), argument.substr(equals + 1)};
}

// The value of an option that takes one: after its "=", else the next argument, which `i` then
// steps over; nullopt where there is none.
std::optional<std::string_view> ValueOf(const Option& option, std::span<const std::string_view> arguments,
                                        std::size_t& i) {
  if (option.value) return option.value;
  // The next argument is taken whatever it looks like: in "--idle --saver", "--saver" becomes the
  // value and is refused as a number of seconds.
  if (i + 1 < arguments.size()) return arguments[++i];
  return std::nullopt;
}

// Starts from a fresh CommandLine, so no option read before the mistake survives in the refusal.
CommandLine Refused(std::string error) {
  CommandLine refused;
  refused.action = CommandLine::Action::kRefuse;
  refused.error = std::move(error);
  return refused;
}

// Appended piece by piece: GCC 12 warns wrongly of overlapping copies in "\"" + text + "\"".
std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

// The text without the blanks round it: the hosts' own readers of XSCREENSAVER_WINDOW skip them.
std::string_view WithoutBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // For "  0x1a\n" the first kept character is at 2 and the last at 5, so the length is 5 - 2 + 1
  // = 4. The early return above ensures that a last one exists.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A whole number of seconds from 1 to kLongestIdleSeconds, in decimal; nullopt for anything else.
std::optional<std::uint32_t> ParseIdleSeconds(std::string_view text) {
  std::uint32_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars stops at the first character that is no digit and still reports success, so "90s"
  // is caught only by the check that it reached the end. A sign or a leading blank fails outright,
  // as does a number too large for 32 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds == 0 ||
      seconds > kLongestIdleSeconds)
    return std::nullopt;
  return seconds;
}

}  // namespace

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // from_chars does not accept a "0x" prefix itself, even in base 16. "0x1a" is read as "1a",
    // which is 26, and "0x" alone leaves an empty text, refused below.
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
  return id;
}

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine command_line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::optional<Option> option = AsOption(arguments[i]);
    if (!option) return Refused("unexpected argument " + Quoted(arguments[i]));
    const bool takes_no_value = option->name != "window-id" && option->name != "idle";
    if (takes_no_value && option->value) return Refused("the option " + Quoted(option->name) + " takes no value");
    if (option->name == "help") {
      // Reading goes on after this, so a later mistake still refuses the whole line, and of --help
      // and --version the last one given wins.
      command_line.action = CommandLine::Action::kPrintHelp;
    } else if (option->name == "version") {
      command_line.action = CommandLine::Action::kPrintVersion;
    } else if (option->name == "saver") {
      command_line.saver = true;
    } else if (option->name == "root") {
      command_line.in_host_window = true;
    } else if (option->name == "idle") {
      const std::optional<std::string_view> value = ValueOf(*option, arguments, i);
      if (!value) return Refused("--idle needs the seconds without input it waits for");
      command_line.idle_seconds = ParseIdleSeconds(*value);
      if (!command_line.idle_seconds)
        return Refused("not a number of seconds: " + Quoted(*value) + " (give a whole number from 1 to " +
                       std::to_string(kLongestIdleSeconds) + ")");
    } else if (option->name == "window-id") {
      const std::optional<std::string_view> value = ValueOf(*option, arguments, i);
      if (!value) return Refused("--window-id needs a window id");
      command_line.window_id = ParseWindowId(*value);
      if (!command_line.window_id)
        return Refused("not a window id: " + Quoted(*value) + " (give 0x… in hex, or decimal)");
      // Naming a window implies what --root sets, so the checks after the loop need to look at
      // this one flag only.
      command_line.in_host_window = true;
    } else {
      return Refused("unknown option " + Quoted(arguments[i]));
    }
  }
  // Conflicts are checked once all the options are read, so that their order does not matter.
  if (command_line.saver && command_line.in_host_window)
    return Refused("--saver covers the screens itself and takes no host's window (--root, --window-id)");
  if (command_line.idle_seconds && (command_line.saver || command_line.in_host_window))
    return Refused("--idle starts the screensaver itself and takes no --saver, --root or --window-id");
  return command_line;
}

HostWindow HostWindowOf(const CommandLine& command_line, const char* environment) {
  // The environment is not looked at here, so a malformed XSCREENSAVER_WINDOW does no harm beside
  // --window-id.
  if (command_line.window_id) return {command_line.window_id, {}};
  if (environment == nullptr) return {std::nullopt, "no screensaver window to draw in: XSCREENSAVER_WINDOW is not set"};
  // A variable that is set but empty or all blanks ends as nullopt here, and so gets the second
  // message, not the one for an unset variable.
  const std::optional<std::uint32_t> id = ParseWindowId(WithoutBlanks(environment));
  if (!id) return {std::nullopt, "XSCREENSAVER_WINDOW holds no window id: " + Quoted(environment)};
  return {id, {}};
}

int Answer(const CommandLine& command_line, std::string_view program, std::ostream& out, std::ostream& errors) {
  switch (command_line.action) {
    case CommandLine::Action::kPrintHelp:
      out << "Usage: " << program << " [--saver | --idle SECONDS | --root | --window-id ID]\n"
          << "A full-screen New Year greeting; a left click on the background ends it.\n"
          << "\n"
          << "  --saver         as a screensaver of its own, for an idle daemon: cover every\n"
          << "                  monitor; any key, button, wheel turn or move of the pointer ends it\n"
          << "  --idle SECONDS  once in a session: show that screensaver after SECONDS without input,\n"
          << "                  each time, until the session ends (X11 so far)\n"
          << "  --root          as a screensaver: draw in the window the screensaver host gives\n"
          << "                  in XSCREENSAVER_WINDOW\n"
          << "  --window-id ID  as a screensaver: draw in the window ID (0x… in hex, or decimal)\n"
          << "  --help          show this help and end\n"
          << "  --version       show the version and end\n";
      return 0;
    case CommandLine::Action::kPrintVersion:
      out << program << " " << PROGRAM_VERSION << "\n";
      return 0;
    case CommandLine::Action::kRefuse:
      errors << program << ": " << command_line.error << "; see " << program << " --help\n";
      return kUsageStatus;
    // There is nothing to print for a normal run, which gives 0 like a printed help; the caller
    // has to look at the action to tell them apart.
    case CommandLine::Action::kRun: break;
  }
  return 0;
}
