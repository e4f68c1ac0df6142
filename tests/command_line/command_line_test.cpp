/*
 * Checks how arguments become a CommandLine, which window a host's run draws in, and what the user
 * is told with which exit status. Parse feeds all of it: its result is compared field by field,
 * handed to HostWindowOf together with an environment value, or turned by Answer into text and a
 * status. Two tables of named rows drive the parsing and the window lookup, and single tests pin
 * the exact wording of messages. The tests share no state, so they may run in any order.
 */
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using Action = CommandLine::Action;

// Taking the vector by value lets a test write a braced list in the call. The vector is gone on
// return, so a result may refer to the characters of the literals but not to the list itself.
CommandLine Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

// One row: the arguments and the fields they must give. Rows are filled by position, so a new
// field belongs at the end with a default, or every row shifts. A refused row expects the other
// fields at their defaults, even where a valid option came first: --root followed by -x still
// expects in_host_window to be false.
struct ParseCase {
  const char* name;
  std::vector<std::string_view> arguments;
  Action action;
  // True for --window-id alone too, not just for --root.
  bool in_host_window;
  // Stays empty for a plain --root, which leaves the id to the environment; see HostWindowOf
  // below.
  std::optional<std::uint32_t> window_id;
  bool saver = false;
  std::optional<std::uint32_t> idle_seconds = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; without it a failure would print the row's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParsesCommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsesCommandLine, AsHostsAndUsersWriteIt) {
  const ParseCase& c = GetParam();
  const CommandLine parsed = Parse(c.arguments);
  // The parser's own message is added, so a row refused by surprise tells why.
  EXPECT_EQ(parsed.action, c.action) << parsed.error;
  EXPECT_EQ(parsed.in_host_window, c.in_host_window);
  EXPECT_EQ(parsed.window_id, c.window_id);
  EXPECT_EQ(parsed.saver, c.saver);
  EXPECT_EQ(parsed.idle_seconds, c.idle_seconds);
}

// Row names become test names: keep them unique, in letters, digits and underscores. The number
// rows come in pairs round each limit: 0xffffffff is the largest 32-bit id and 0x100000000, one
// more, is refused; 86400 seconds pass and 86401 do not. Hex is accepted for an id (0x1c00007 is
// 29360135) but refused for seconds.
INSTANTIATE_TEST_SUITE_P(Cases, ParsesCommandLine, testing::Values(
    ParseCase{"Plain", {}, Action::kRun, false, std::nullopt},
    ParseCase{"RootTwoDashes", {"--root"}, Action::kRun, true, std::nullopt},
    ParseCase{"RootOneDash", {"-root"}, Action::kRun, true, std::nullopt},
    ParseCase{"HexId", {"--window-id", "0x1c00007"}, Action::kRun, true, 0x1c00007},
    ParseCase{"UpperHexId", {"-window-id", "0X1C00007"}, Action::kRun, true, 0x1c00007},
    ParseCase{"DecimalId", {"-window-id", "29360135"}, Action::kRun, true, 29360135},
    ParseCase{"IdAfterEquals", {"--window-id=0x2a"}, Action::kRun, true, 0x2a},
    ParseCase{"RootAndId", {"-root", "--window-id", "42"}, Action::kRun, true, 42},
    ParseCase{"LargestId", {"--window-id", "0xffffffff"}, Action::kRun, true, 0xffffffff},
    ParseCase{"Saver", {"--saver"}, Action::kRun, false, std::nullopt, true},
    ParseCase{"SaverOneDash", {"-saver"}, Action::kRun, false, std::nullopt, true},
    ParseCase{"SaverAndRoot", {"--saver", "--root"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"RootAndSaver", {"-root", "-saver"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"SaverAndId", {"--saver", "--window-id=0x2a"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"SaverWithValue", {"--saver=yes"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"Idle", {"--idle", "300"}, Action::kRun, false, std::nullopt, false, 300},
    ParseCase{"IdleOneDashAfterEquals", {"-idle=3"}, Action::kRun, false, std::nullopt, false, 3},
    ParseCase{"IdleADay", {"--idle", "86400"}, Action::kRun, false, std::nullopt, false, 86400},
    ParseCase{"IdleMissing", {"--idle"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleEmpty", {"--idle="}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleZero", {"--idle", "0"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleWord", {"--idle", "soon"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleFraction", {"--idle", "2.5"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleNegative", {"--idle", "-5"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleHex", {"--idle", "0x10"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleOverADay", {"--idle", "86401"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdlePastTheIntegers", {"--idle", "99999999999"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdleAndSaver", {"--idle", "60", "--saver"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"RootAndIdle", {"--root", "--idle=60"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"Help", {"--help"}, Action::kPrintHelp, false, std::nullopt},
    ParseCase{"HelpOneDash", {"-help"}, Action::kPrintHelp, false, std::nullopt},
    ParseCase{"Version", {"--version"}, Action::kPrintVersion, false, std::nullopt},
    ParseCase{"UnknownOption", {"--fullscreen"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"UnknownAfterRoot", {"--root", "-x"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"BareArgument", {"root"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdMissing", {"--window-id"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdEmpty", {"--window-id="}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdWord", {"--window-id", "root"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdHexWithoutDigits", {"--window-id", "0x"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdBadHexDigit", {"--window-id", "0x1g"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdTrailingText", {"--window-id", "12abc"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdNegative", {"--window-id", "-5"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdNone", {"--window-id", "0"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"IdTooLarge", {"--window-id", "0x100000000"}, Action::kRefuse, false, std::nullopt},
    ParseCase{"ValueOnFlag", {"--root=yes"}, Action::kRefuse, false, std::nullopt}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, ARefusalNamesWhatIsWrong) {
  EXPECT_EQ(Parse({"--fullscreen"}).error, "unknown option \"--fullscreen\"");
  // The value is quoted as it was typed.
  EXPECT_EQ(Parse({"--window-id", "12abc"}).error, "not a window id: \"12abc\" (give 0x… in hex, or decimal)");
  EXPECT_EQ(Parse({"--saver", "--root"}).error,
            "--saver covers the screens itself and takes no host's window (--root, --window-id)");
  EXPECT_EQ(Parse({"--idle", "2.5"}).error, "not a number of seconds: \"2.5\" (give a whole number from 1 to 86400)");
  // An absent value has wording of its own, apart from that for a value that is no number.
  EXPECT_EQ(Parse({"--idle"}).error, "--idle needs the seconds without input it waits for");
}

// A row for the window lookup; exactly one of `id` and `error` is filled.
struct HostCase {
  const char* name;
  std::vector<std::string_view> arguments;
  // Null stands for an unset variable, which is told apart from one with unusable text.
  const char* environment;
  std::optional<std::uint32_t> id;
  std::string error;
};

void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class FindsHostWindow : public testing::TestWithParam<HostCase> {};

TEST_P(FindsHostWindow, FromTheCommandLineElseTheEnvironment) {
  const HostCase& c = GetParam();
  const HostWindow host = HostWindowOf(Parse(c.arguments), c.environment);
  EXPECT_EQ(host.id, c.id);
  EXPECT_EQ(host.error, c.error);
}

// In the first row both sources name a window, 0x10 and 0x20, and the command line's is taken.
// Blanks, tabs and newlines round the environment's id are dropped, but one inside it spoils the
// id, and the error quotes the text with its blanks still in place.
INSTANTIATE_TEST_SUITE_P(Cases, FindsHostWindow, testing::Values(
    HostCase{"CommandLineWins", {"--root", "--window-id", "0x10"}, "0x20", 0x10, ""},
    HostCase{"EnvironmentHex", {"--root"}, "0x400001", 0x400001, ""},
    HostCase{"EnvironmentDecimal", {"-root"}, "4194305", 4194305, ""},
    HostCase{"Unset", {"--root"}, nullptr, std::nullopt,
             "no screensaver window to draw in: XSCREENSAVER_WINDOW is not set"},
    HostCase{"EnvironmentWithBlanksRound", {"--root"}, " 0x400001\n", 0x400001, ""},
    HostCase{"EnvironmentDecimalWithTabs", {"--root"}, "\t4194305 \t", 4194305, ""},
    HostCase{"Garbage", {"--root"}, "nope", std::nullopt, "XSCREENSAVER_WINDOW holds no window id: \"nope\""},
    HostCase{"BlanksOnly", {"--root"}, " \t", std::nullopt, "XSCREENSAVER_WINDOW holds no window id: \" \t\""},
    HostCase{"BlankInsideTheId", {"--root"}, "0x40 0001", std::nullopt,
             "XSCREENSAVER_WINDOW holds no window id: \"0x40 0001\""}),
    [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

struct Answered {
  int status;
  std::string out, errors;
};

// Answer writes to the streams it is given, so both outputs are caught without starting a process.
Answered AnswerTo(std::vector<std::string_view> arguments) {
  std::ostringstream out, errors;
  const int status = Answer(Parse(arguments), "new-year-greeting", out, errors);
  return {status, out.str(), errors.str()};
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  const Answered help = AnswerTo({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: new-year-greeting [--saver | --idle SECONDS | --root | --window-id ID]\n"))
      << help.out;
  // The line break and two spaces matter: the usage line also contains --saver, so a bare search
  // would pass without the option's own entry.
  EXPECT_NE(help.out.find("\n  --saver "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\n  --idle SECONDS "), std::string::npos) << help.out;
  EXPECT_EQ(help.errors, "");
  const Answered version = AnswerTo({"-version"});
  EXPECT_EQ(version.status, 0);
  // PROGRAM_VERSION has to be a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(version.out, "new-year-greeting " PROGRAM_VERSION "\n");
}

TEST(CommandLine, ARefusalIsOneLineOnStandardErrorWithStatusTwo) {
  const Answered refused = AnswerTo({"--window-id", "xyz"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  // The parser's message stands between the program's name and the pointer to --help; the adjacent
  // literals join into one line with a single line break at its end.
  EXPECT_EQ(refused.errors,
            "new-year-greeting: not a window id: \"xyz\" (give 0x… in hex, or decimal);"
            " see new-year-greeting --help\n");
}

}  // namespace
