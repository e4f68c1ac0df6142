// A dock or task switcher matches the greeting's window to its menu entry by the window's class, and
// lists it under its title: both must be those of the menu entry, as xprop reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "greeting_session.h"

namespace {

// The value of `key` in the installed-to-be menu entry.
std::string MenuEntryValue(const std::string& key) {
  std::ifstream entry(MENU_ENTRY);
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  return {};
}

// What `xprop` prints for the window's property `name`.
std::string Xprop(const GreetingSession& session, const std::string& name) {
  std::ostringstream command;
  command << "xprop -display " << session.display_name() << " -id " << session.window() << " " << name;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.str().c_str(), "r"), pclose);
  std::string output;
  char chunk[256];
  while (pipe && std::fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
  return output;
}

TEST(WindowIdentity, ClassAndTitleAreThoseOfTheMenuEntry) {
  GreetingSession session({1024, 768});
  const std::string wm_class = MenuEntryValue("StartupWMClass");
  ASSERT_FALSE(wm_class.empty()) << "the menu entry names no window class";
  EXPECT_EQ(Xprop(session, "WM_CLASS"), "WM_CLASS(STRING) = \"" + wm_class + "\", \"" + wm_class + "\"\n");
  EXPECT_EQ(Xprop(session, "_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"" + MenuEntryValue("Name") + "\"\n");
}

}  // namespace
