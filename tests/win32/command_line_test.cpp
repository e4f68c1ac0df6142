/*
 * Runs ReadCommandLine over a table of argument lists, one test for each row. A row holds either
 * the request expected back or a part of the refusal's message, and its optional decides which of
 * the two checks the test makes. The rows share no state, so a new one can go anywhere in the
 * table.
 */
#include "display/win32/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The arguments are views, so they must point at text that outlives the table, as the wide
// literals below do. The program's own name is not among them: an empty list is a start with no
// options.
struct CommandLineCase {
  const char* name;
  std::vector<std::wstring_view> arguments;
  // In these rows it matters only when the list is empty: the greeting without it, the settings
  // with it. "/s" gives the screen saver either way.
  bool screen_saver_file;
  // What it asks for; nullopt where it is refused, and then `refusal` is part of the message.
  std::optional<StartRequest> request;
  const char* refusal = "";
};

// PrintToStringParamName makes the test's name from this output, so each row's name must be unique
// and hold only letters, digits and underscores.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ReadsWhatWindowsPasses) {
  const CommandLineCase& c = GetParam();
  if (c.request) {
    EXPECT_EQ(ReadCommandLine(c.arguments, c.screen_saver_file), *c.request);
    return;
  }
  // FAIL is reached only if the call returned. An exception of another type passes the catch by
  // and fails the test, so a refusal has to be std::invalid_argument.
  try {
    ReadCommandLine(c.arguments, c.screen_saver_file);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
  }
}

constexpr bool kExe = false, kScr = true;

// Several rows mark a limit from both sides. 18446744073709551615 is 2^64 - 1, the largest 64-bit
// handle, and is read; one more is refused. Zero is read after "/c" but refused after "/p", which
// has to have a window. Refusals quote the option when its handle is missing, and the handle's
// text when it is not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(
        CommandLineCase{"ExeAlone", {}, kExe, StartRequest{Start::kGreeting}},
        CommandLineCase{"ScrAloneShowsSettings", {}, kScr, StartRequest{Start::kSettings}},
        CommandLineCase{"Run", {L"/s"}, kScr, StartRequest{Start::kScreenSaver}},
        CommandLineCase{"RunCapital", {L"/S"}, kScr, StartRequest{Start::kScreenSaver}},
        CommandLineCase{"RunDash", {L"-s"}, kScr, StartRequest{Start::kScreenSaver}},
        CommandLineCase{"RunFromTheExe", {L"/s"}, kExe, StartRequest{Start::kScreenSaver}},
        CommandLineCase{"PreviewAfterASpace", {L"/p", L"263456"}, kScr, StartRequest{Start::kPreview, 263456}},
        CommandLineCase{"PreviewAfterAColon", {L"/P:263456"}, kScr, StartRequest{Start::kPreview, 263456}},
        CommandLineCase{"PreviewDash", {L"-p", L"7"}, kScr, StartRequest{Start::kPreview, 7}},
        CommandLineCase{"PreviewLargestHandle", {L"/p", L"18446744073709551615"}, kScr,
                        StartRequest{Start::kPreview, 18446744073709551615u}},
        CommandLineCase{"Settings", {L"/c"}, kScr, StartRequest{Start::kSettings}},
        CommandLineCase{"SettingsAfterAColon", {L"/c:65844"}, kScr, StartRequest{Start::kSettings, 65844}},
        CommandLineCase{"SettingsAfterASpace", {L"/C", L"65844"}, kScr, StartRequest{Start::kSettings, 65844}},
        // The null handle: a settings box with no owner, as /c alone asks for.
        CommandLineCase{"SettingsOfNoOwner", {L"/c:0"}, kScr, StartRequest{Start::kSettings, 0}},
        CommandLineCase{"SettingsOfNoOwnerAfterASpace", {L"-c", L"0"}, kExe, StartRequest{Start::kSettings, 0}},
        CommandLineCase{"UnknownLetter", {L"/x"}, kScr, std::nullopt, "Unknown option \"/x\""},
        CommandLineCase{"NoSlash", {L"s"}, kScr, std::nullopt, "Unknown option \"s\""},
        CommandLineCase{"SlashAlone", {L"/"}, kScr, std::nullopt, "Unknown option \"/\""},
        CommandLineCase{"LetterRunsOn", {L"/save"}, kScr, std::nullopt, "Unknown option \"/save\""},
        CommandLineCase{"NonAsciiLetter", {L"/\u0173"}, kScr, std::nullopt, "Unknown option"},
        CommandLineCase{"PreviewWithoutHandle", {L"/p"}, kScr, std::nullopt, "\"/p\" needs a window handle"},
        CommandLineCase{"PreviewEmptyHandle", {L"/p:"}, kScr, std::nullopt, "\"/p:\" needs a window handle"},
        CommandLineCase{"PreviewHandleNotANumber", {L"/p", L"0x1F"}, kScr, std::nullopt, "\"0x1F\" is not one"},
        CommandLineCase{"PreviewHandleNegative", {L"/p", L"-5"}, kScr, std::nullopt, "\"-5\" is not one"},
        CommandLineCase{"PreviewHandleZero", {L"/p", L"0"}, kScr, std::nullopt, "\"0\" is not one"},
        CommandLineCase{"PreviewHandleTooLarge", {L"/p", L"18446744073709551616"}, kScr, std::nullopt, "is not one"},
        CommandLineCase{"SettingsHandleNotANumber", {L"/c:abc"}, kScr, std::nullopt, "\"abc\" is not one"},
        CommandLineCase{"SettingsEmptyHandle", {L"/c:"}, kScr, std::nullopt, "\"/c:\" needs a window handle"},
        CommandLineCase{"SettingsHandleNegative", {L"/c:-0"}, kScr, std::nullopt, "\"-0\" is not one"},
        CommandLineCase{"RunWithAHandle", {L"/s", L"12"}, kScr, std::nullopt, "takes no window handle"},
        CommandLineCase{"ArgumentTooMany", {L"/p", L"12", L"13"}, kScr, std::nullopt, "Unexpected argument \"13\""}),
    testing::PrintToStringParamName());

}  // namespace
