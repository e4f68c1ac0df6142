// The Debian package, installed as a user installs it, starts from its menu entry, greets the site
// it was built for and ends on a click on the background like the greeting built here.
#include <gtest/gtest.h>

#include <fstream>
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

TEST(InstalledPackage, StartsFromItsMenuEntryGreetsItsSiteAndEndsOnABackgroundClick) {
  const std::string command = MenuCommand();
  ASSERT_EQ(command, "new-year-greeting") << "no plain Exec line in " << kMenuEntry;
  SessionSetup setup;
  setup.command = {command};  // found on PATH, where the package put it
  GreetingSession session({1920, 1080}, setup);
  const auto greeting = WaitForWholeGreeting(session, kDrawTimeout);
  ASSERT_TRUE(greeting) << "the greeting never showed uncovered";
  const std::string text = GreetingFor(PACKAGED_SITE_DOMAIN);
  EXPECT_TRUE(ShowsText(greeting->shot, greeting->box, IsGreetingInk, text, kGreetingLook))
      << "the installed greeting does not show \"" << text << "\"";
  ExpectEndsOnBackgroundClick(session);
}

}  // namespace
