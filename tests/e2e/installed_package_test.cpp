// The Debian package, installed as a user installs it, starts from its menu entry, greets the site
// it was built for and ends on a click on the background like the greeting built here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "background_click.h"
#include "greeting_session.h"
#include "items_on_screen.h"
#include "rendered_text.h"
#include "sightings.h"

namespace {

constexpr char kMenuEntry[] = "/usr/share/applications/org.example.new_year_greeting.desktop";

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
  ASSERT_EQ(program, "/usr/games/new-year-greeting") << "not where a games package puts it";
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

}  // namespace
