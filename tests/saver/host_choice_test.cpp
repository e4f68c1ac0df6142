// How a host names its window: xscreensaver's entries pass --root and put the window in
// XSCREENSAVER_WINDOW, in hex or in decimal; a preview passes --window-id, which wins over the
// variable. Either way the scene shows in that window alone. Without a host's window, or with an
// option or an id the greeting does not understand, it says so in one line and shows nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "greeting_session.h"
#include "host_view.h"
#include "items_on_screen.h"
#include "x11/pixel_search.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;
using x11_harness::XWindow;

namespace {

constexpr ScreenSize kScreen{1600, 500};
constexpr Rect kChosen{20, 40, 725, 407};
constexpr Rect kOther{820, 40, 725, 407};
constexpr x11_harness::Rgb kHostColour{120, 0, 0};
// A mistake on the command line is reported at once.
constexpr auto kRefusalTimeout = 1s;

// Two windows a host might offer; the greeting is meant for the first.
class TwoHosts : public testing::Test {
 protected:
  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow chosen_{x_, kChosen, kHostColour};
  x11_harness::PlainWindow other_{x_, kOther, kHostColour};
};

// The command line after the program's name, and XSCREENSAVER_WINDOW (nullopt: unset), for the
// window meant and the other one.
struct Naming {
  const char* name;
  std::function<std::vector<std::string>(XWindow chosen)> arguments;
  std::function<std::optional<std::string>(XWindow chosen, XWindow other)> variable;
};

void PrintTo(const Naming& naming, std::ostream* out) { *out << naming.name; }

const Naming kNamings[] = {
    {"RootWithVariableInHex", [](XWindow) { return std::vector<std::string>{"--root"}; },
     [](XWindow chosen, XWindow) { return Hex(chosen); }},
    {"RootWithOneDashAndVariableInDecimal", [](XWindow) { return std::vector<std::string>{"-root"}; },
     [](XWindow chosen, XWindow) { return Decimal(chosen); }},
    {"RootWithVariableInHexWithBlanksRound", [](XWindow) { return std::vector<std::string>{"--root"}; },
     [](XWindow chosen, XWindow) { return " " + Hex(chosen) + "\n"; }},
    {"WindowIdInHex", [](XWindow chosen) { return std::vector<std::string>{"--window-id", Hex(chosen)}; },
     [](XWindow, XWindow) { return std::nullopt; }},
    {"WindowIdInDecimalWithOneDash", [](XWindow chosen) { return std::vector<std::string>{"-window-id", Decimal(chosen)}; },
     [](XWindow, XWindow) { return std::nullopt; }},
    {"WindowIdWinsOverVariable", [](XWindow chosen) { return std::vector<std::string>{"--window-id", Decimal(chosen)}; },
     [](XWindow, XWindow other) { return Hex(other); }},
    {"WindowIdWinsOverVariableWithRoot",
     [](XWindow chosen) { return std::vector<std::string>{"--root", "--window-id", Hex(chosen)}; },
     [](XWindow, XWindow other) { return Decimal(other); }},
};

class HostNaming : public TwoHosts, public testing::WithParamInterface<Naming> {};

TEST_P(HostNaming, SceneShowsInTheNamedWindowOnly) {
  auto greeting = StartHostedGreeting(server_.display_name(), GetParam().arguments(chosen_.id()),
                                      GetParam().variable(chosen_.id(), other_.id()));
  ExpectSceneRunsIn(x_, kChosen, kHostColour);
  ExpectShowsOnlyInside(x_, greeting.pid(), chosen_.id());
  const Image other = TakeScreenshot(x_, kOther);
  EXPECT_EQ(CountPixels(other, other.bounds(), x11_harness::Near(kHostColour, 0)), kOther.width * kOther.height)
      << "the other window changed";
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Namings, HostNaming, testing::ValuesIn(kNamings), testing::PrintToStringParamName());

struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> variable;
  int status;  // 1: no host's window to draw in; 2: an option or an id it does not understand
};

// An id in the range of the server's own resources that names no window.
constexpr const char* kNoWindow = "0x1ffff0";

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

const Refusal kRefusals[] = {
    {"RootWithoutHost", {"--root"}, std::nullopt, 1},
    {"RootWithVariableNamingNoWindow", {"--root"}, kNoWindow, 1},
    {"WindowIdNamingNoWindow", {"--window-id", kNoWindow}, std::nullopt, 1},
    {"UnknownOption", {"--bogus"}, std::nullopt, 2},
    {"WindowIdNotANumber", {"--window-id", "preview"}, std::nullopt, 2},
    {"WindowIdWithJunk", {"--window-id", "0x40zz"}, std::nullopt, 2},
    {"WindowIdMissing", {"--window-id"}, std::nullopt, 2},
};

class HostRefusal : public TwoHosts, public testing::WithParamInterface<Refusal> {};

TEST_P(HostRefusal, EndsWithOneLineAndShowsNothing) {
  const Image before = TakeScreenshot(x_);
  auto greeting = StartHostedGreeting(server_.display_name(), GetParam().arguments, GetParam().variable);
  std::optional<x11_harness::ExitStatus> status;
  bool screen_unchanged = true;
  x11_harness::PollUntil(kRefusalTimeout, [&] {
    const Image now = TakeScreenshot(x_);
    screen_unchanged = screen_unchanged && CountChangedPixels(before, now, now.bounds()) == 0;
    return (status = greeting.WaitForExit(0ms)).has_value();
  });
  ASSERT_TRUE(status) << "the greeting kept running";
  EXPECT_TRUE(status->exited && status->code == GetParam().status) << Describe(*status);
  const std::string error = greeting.StandardError();
  EXPECT_TRUE(error.size() > 1 && error.find('\n') == error.size() - 1) << "stderr was:\n" << error;
  EXPECT_TRUE(screen_unchanged) << "the screen changed";
}

INSTANTIATE_TEST_SUITE_P(CommandLines, HostRefusal, testing::ValuesIn(kRefusals), testing::PrintToStringParamName());

}  // namespace
