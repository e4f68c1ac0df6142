// A window manager closes the greeting's window as it closes any other, for a taskbar, a key binding
// or a script. The greeting then leaves its loop as after a click on the background: status 0.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "background_click.h"
#include "greeting_session.h"
#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kWmctrlTimeout = 10s;

// wmctrl's way of naming the window to close.
struct CloseRequest {
  const char* name;
  std::function<std::vector<std::string>(const GreetingSession&)> wmctrl_arguments;
};

void PrintTo(const CloseRequest& request, std::ostream* out) { *out << request.name; }

std::string Hexadecimal(x11_harness::XWindow window) {
  std::ostringstream text;
  text << std::showbase << std::hex << window;
  return text.str();
}

std::vector<std::string> ByTitle(const GreetingSession&) { return {"-c", "New Year Greeting"}; }

std::vector<std::string> ById(const GreetingSession& session) { return {"-i", "-c", Hexadecimal(session.window())}; }

const CloseRequest kRequests[] = {
    {"ByTitle", ByTitle},
    {"ById", ById},
};

class WindowManagerCloses : public testing::TestWithParam<CloseRequest> {};

TEST_P(WindowManagerCloses, TheGreetingEndsWithStatusZero) {
  GreetingSession session({1024, 768}, Desktop::kOpenbox);
  std::vector<std::string> argv{"wmctrl"};
  for (const std::string& argument : GetParam().wmctrl_arguments(session)) argv.push_back(argument);
  x11_harness::ChildProcess wmctrl(argv, x11_harness::Environment().Set("DISPLAY", session.display_name()).Entries());
  const auto asked = wmctrl.WaitForExit(kWmctrlTimeout);
  ASSERT_TRUE(asked && asked->exited && asked->code == 0)
      << "wmctrl " << (asked ? Describe(*asked) : "hangs") << ": " << wmctrl.StandardError();
  ExpectEndsWithStatusZero(session, "the greeting kept running after the window manager closed its window");
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowManagerCloses, testing::ValuesIn(kRequests),
                         testing::PrintToStringParamName());

}  // namespace
