// The Debian package, installed as a user installs it, starts from its menu entry, greets the site
// it was built for and ends on a click on the background like the greeting built here; and its
// --idle runs the watcher the package keeps off the PATH, which shows the packaged screensaver.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "background_click.h"
#include "greeting_session.h"
#include "items_on_screen.h"
#include "rendered_text.h"
#include "sightings.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/fake_input.h"
#include "x11/poll_until.h"
#include "x11/processes.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

namespace {

constexpr char kMenuEntry[] = "/usr/share/applications/org.example.new_year_greeting.desktop";
constexpr char kProgram[] = "/usr/games/new-year-greeting";
constexpr char kIdleWatcher[] = "/usr/libexec/new-year-greeting/new-year-greeting-idle";

// The command a desktop runs for the entry: its Exec line, which takes no arguments.
std::string MenuCommand() {
  std::ifstream entry(kMenuEntry);
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with("Exec=")) return line.substr(5);
  return {};
}

// Where a desktop session finds that command: the PATH Debian gives every user, which holds the
// games folder. The test itself may run with another, such as root's.
std::filesystem::path FoundOnUsersPath(const std::string& command) {
  std::ifstream login_defs("/etc/login.defs");
  for (std::string line; std::getline(login_defs, line);) {
    if (!line.starts_with("ENV_PATH")) continue;
    std::istringstream folders(line.substr(line.find("PATH=") + 5));
    for (std::string folder; std::getline(folders, folder, ':');)
      if (std::filesystem::exists(std::filesystem::path(folder) / command)) return std::filesystem::path(folder) / command;
  }
  return {};
}

TEST(InstalledPackage, StartsFromItsMenuEntryGreetsItsSiteAndEndsOnABackgroundClick) {
  const std::string command = MenuCommand();
  ASSERT_EQ(command, "new-year-greeting") << "no plain Exec line in " << kMenuEntry;
  const std::filesystem::path program = FoundOnUsersPath(command);
  ASSERT_EQ(program, kProgram) << "not where a games package puts it";
  SessionSetup setup;
  setup.command = {program};
  GreetingSession session({1920, 1080}, setup);
  const auto greeting = WaitForWholeGreeting(session, kDrawTimeout);
  ASSERT_TRUE(greeting) << "the greeting never showed uncovered";
  const std::string text = GreetingFor(PACKAGED_SITE_DOMAIN);
  EXPECT_TRUE(ShowsText(greeting->shot, greeting->box, IsGreetingInk, text, kGreetingLook))
      << "the installed greeting does not show \"" << text << "\"";
  ExpectEndsOnBackgroundClick(session);
}

// The program a process runs, as the kernel holds it; empty once it is gone.
std::filesystem::path ProgramOf(pid_t pid) {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

// Each program finds the other where the package put them, the greeting the watcher and the watcher
// the greeting: the process started as the greeting becomes the watcher, and after a second without
// input its one child is the greeting run with --saver, over the whole screen; a key ends it.
TEST(InstalledPackage, IdleRunsItsWatcherWhichShowsThePackagedScreensaver) {
  x11_harness::XvfbServer server(1024, 768);
  x11_harness::XConnection x(server.display_name());
  x11_harness::ChildProcess watcher(
      {kProgram, "--idle", "1"},
      x11_harness::Environment().Set("DISPLAY", server.display_name()).Unset("WAYLAND_DISPLAY").Entries());
  ASSERT_TRUE(x11_harness::PollUntil(kExitTimeout, [&] { return ProgramOf(watcher.pid()) == kIdleWatcher; }))
      << "it runs " << ProgramOf(watcher.pid()) << "; stderr: " << watcher.StandardError();
  x11_harness::TapKey(x, "space");
  const auto saver = [&]() -> std::optional<pid_t> {
    for (const x11_harness::ProcessEntry& entry : x11_harness::RunningProcesses())
      if (entry.parent == watcher.pid() && entry.state != 'Z') return entry.pid;
    return std::nullopt;
  };
  std::optional<pid_t> shown;
  ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
    return (shown = saver()) && IsSkyBlueEdgeToEdge(x11_harness::TakeScreenshot(x));
  })) << "the screensaver never showed; stderr: " << watcher.StandardError();
  EXPECT_EQ(ProgramOf(*shown), kProgram);
  EXPECT_EQ(x11_harness::CommandLineOf(*shown), (std::vector<std::string>{kProgram, "--saver"}));
  x11_harness::TapKey(x, "space");
  // The next idle period, a second later, may show the next one already.
  EXPECT_TRUE(x11_harness::PollUntil(kExitTimeout, [&] { return saver() != shown; })) << "a key did not end the screensaver";
  const x11_harness::ExitStatus status = watcher.Terminate(kExitTimeout);
  EXPECT_TRUE(status.exited && status.code == 0) << x11_harness::Describe(status);
  EXPECT_EQ(watcher.StandardError(), "");
}

}  // namespace
