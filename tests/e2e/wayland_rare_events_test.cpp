// The Wayland room on the tests' own compositor, which sends on cue what real ones send only now
// and then: a configure that leaves the size to the client, a sky closed before its first configure,
// an output swapped for another at once, the keyboard taken by another program.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "temp_dir.h"
#include "wayland/test_compositor.h"
#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;
using wayland_harness::TestCompositor;

namespace {

constexpr TestCompositor::Size kOutput{640, 480}, kOtherOutput{800, 600};
constexpr auto kStartTimeout = 10s;
constexpr auto kAnswerTimeout = 5s;

// The greeting as a client of `compositor`, with no other display to choose.
std::unique_ptr<x11_harness::ChildProcess> StartGreeting(const TempDir& runtime, const TestCompositor& compositor,
                                                         const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{GREETING_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  x11_harness::Environment environment;
  environment.Set("WAYLAND_DISPLAY", compositor.socket())
      .Set("XDG_RUNTIME_DIR", runtime.path().string())
      .Unset("QT_QPA_PLATFORM")
      .Unset("DISPLAY");
  return std::make_unique<x11_harness::ChildProcess>(argv, environment.Entries());
}

// Whether the greeting still runs, and if not, how it ended, for a failure's message.
std::string Running(x11_harness::ChildProcess& greeting) {
  const auto status = greeting.WaitForExit(0ms);
  return status ? "it ended, " + x11_harness::Describe(*status) + ": " + greeting.StandardError() : "";
}

struct Role {
  const char* name;
  TestCompositor::Shell shell;
  std::vector<std::string> arguments;
};

// A configure that leaves a width or a height, or both, to the client, and the sky's size that
// answers it on the output.
struct LeftToTheClient {
  const char* name;
  TestCompositor::Size configured, sky;
};

void PrintTo(const Role& role, std::ostream* out) { *out << role.name; }
void PrintTo(const LeftToTheClient& size, std::ostream* out) { *out << size.name; }

class SizeLeftToTheClient : public testing::TestWithParam<std::tuple<Role, LeftToTheClient>> {};

TEST_P(SizeLeftToTheClient, IsTheOutputs) {
  const auto& [role, size] = GetParam();
  TempDir runtime;
  TestCompositor compositor(runtime.path(), role.shell);
  compositor.AddOutput(kOutput);
  auto greeting = StartGreeting(runtime, compositor, role.arguments);
  TestCompositor::Sky* sky = nullptr;
  ASSERT_TRUE(compositor.RunUntil([&] { return (sky = compositor.SkyWaitingForConfigure()) != nullptr; }, kStartTimeout))
      << "no sky waits for its configure; " << Running(*greeting);

  const std::uint32_t serial = compositor.Configure(*sky, size.configured);
  ASSERT_TRUE(compositor.RunUntil([&] { return sky->acked == serial && sky->shown; }, kAnswerTimeout))
      << "the sky never showed after its configure; " << Running(*greeting);
  EXPECT_EQ(*sky->shown, size.sky) << "the sky covers " << sky->shown->width << " x " << sky->shown->height;
  EXPECT_EQ(Running(*greeting), "");
}

INSTANTIATE_TEST_SUITE_P(
    Configures, SizeLeftToTheClient,
    testing::Combine(testing::Values(Role{"OnTheOverlayLayer", TestCompositor::Shell::kLayers, {}},
                                     Role{"FullScreen", TestCompositor::Shell::kWindows, {}},
                                     Role{"ScreensaverOnTheOverlayLayer", TestCompositor::Shell::kLayers, {"--saver"}}),
                     testing::Values(LeftToTheClient{"Both", {0, 0}, kOutput},
                                     LeftToTheClient{"Width", {0, 400}, {kOutput.width, 400}},
                                     LeftToTheClient{"Height", {500, 0}, {500, kOutput.height}})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The plain greeting has no other sky: it stands anew on the output that is there.
TEST(SkyClosedBeforeItsFirstConfigure, GreetingStandsAnew) {
  TempDir runtime;
  TestCompositor compositor(runtime.path(), TestCompositor::Shell::kLayers);
  compositor.AddOutput(kOutput);
  auto greeting = StartGreeting(runtime, compositor, {});
  TestCompositor::Sky* first = nullptr;
  ASSERT_TRUE(compositor.RunUntil([&] { return (first = compositor.SkyWaitingForConfigure()) != nullptr; }, kStartTimeout))
      << "no sky waits for its configure; " << Running(*greeting);

  compositor.Close(*first);
  TestCompositor::Sky* next = nullptr;
  ASSERT_TRUE(compositor.RunUntil([&] { return (next = compositor.SkyWaitingForConfigure()) != nullptr; }, kAnswerTimeout))
      << "no sky came after the first was closed; " << Running(*greeting);
  EXPECT_TRUE(first->gone) << "the closed sky was kept";
  compositor.Configure(*next, kOutput);
  ASSERT_TRUE(compositor.RunUntil([&] { return next->shown.has_value(); }, kAnswerTimeout))
      << "the new sky never showed; " << Running(*greeting);
  EXPECT_EQ(*next->shown, kOutput);
  EXPECT_EQ(Running(*greeting), "");
}

// The screensaver lets that output go, covers the others, and still ends on a key.
TEST(SkyClosedBeforeItsFirstConfigure, ScreensaverCoversTheOtherOutputAndEndsOnAKey) {
  TempDir runtime;
  TestCompositor compositor(runtime.path(), TestCompositor::Shell::kLayers);
  compositor.AddOutput(kOutput);
  compositor.AddOutput(kOtherOutput);
  auto greeting = StartGreeting(runtime, compositor, {"--saver"});
  TestCompositor::Sky *closed = nullptr, *other = nullptr;
  ASSERT_TRUE(compositor.RunUntil(
      [&] {
        closed = compositor.SkyWaitingForConfigure(0);
        other = compositor.SkyWaitingForConfigure(1);
        return closed != nullptr && other != nullptr;
      },
      kStartTimeout))
      << "no sky waits for its configure on each output; " << Running(*greeting);

  compositor.Close(*closed);
  compositor.Configure(*other, kOtherOutput);
  ASSERT_TRUE(compositor.RunUntil([&] { return closed->gone && other->shown.has_value(); }, kAnswerTimeout))
      << "the closed sky was kept, or the other never showed; " << Running(*greeting);
  EXPECT_EQ(*other->shown, kOtherOutput);
  EXPECT_EQ(std::count_if(compositor.skies().begin(), compositor.skies().end(),
                          [](const TestCompositor::Sky& sky) { return sky.output == 0; }),
            1)
      << "the output whose sky was closed was covered again";

  compositor.TypeKey(*other);
  std::optional<x11_harness::ExitStatus> ended;
  compositor.RunUntil([&] { return (ended = greeting->WaitForExit(0ms)).has_value(); }, kAnswerTimeout);
  ASSERT_TRUE(ended) << "a key left the screensaver running";
  EXPECT_TRUE(ended->exited && ended->code == 0) << x11_harness::Describe(*ended) << ": " << greeting->StandardError();
}

// An output that goes as another comes, as when a monitor is swapped for another: the screensaver
// covers each output there is, once, whether the compositor closes the gone output's sky (sway 1.7)
// or only takes the output away (sway 1.10).
class OutputSwapped : public testing::TestWithParam<bool> {};

TEST_P(OutputSwapped, EachOutputThereIsCoveredOnce) {
  const bool closing_its_skies = GetParam();
  TempDir runtime;
  TestCompositor compositor(runtime.path(), TestCompositor::Shell::kLayers);
  compositor.AddOutput(kOutput);
  compositor.AddOutput(kOtherOutput);
  auto greeting = StartGreeting(runtime, compositor, {"--saver"});
  for (int output : {0, 1}) {
    TestCompositor::Sky* sky = nullptr;
    ASSERT_TRUE(compositor.RunUntil([&] { return (sky = compositor.SkyWaitingForConfigure(output)) != nullptr; },
                                    kStartTimeout))
        << "no sky waits for its configure on output " << output << "; " << Running(*greeting);
    compositor.Configure(*sky, {0, 0});
    ASSERT_TRUE(compositor.RunUntil([&] { return sky->shown.has_value(); }, kAnswerTimeout))
        << "the sky on output " << output << " never showed; " << Running(*greeting);
  }

  compositor.RemoveOutput(0, closing_its_skies);
  compositor.AddOutput(kOutput);
  TestCompositor::Sky* sky = nullptr;
  ASSERT_TRUE(compositor.RunUntil([&] { return (sky = compositor.SkyWaitingForConfigure(2)) != nullptr; }, kAnswerTimeout))
      << "the new output was not covered; " << Running(*greeting);
  compositor.Configure(*sky, {0, 0});
  // Long enough for a second sky on an output, or one on the gone output, to be made.
  compositor.RunUntil([] { return false; }, 1s);
  std::vector<int> covered;
  for (const TestCompositor::Sky& sky : compositor.skies())
    if (!sky.gone) covered.push_back(sky.output.value_or(-1));
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(covered, (std::vector<int>{1, 2})) << "the outputs the screensaver's skies stand on";
  EXPECT_TRUE(sky->shown) << "the sky on the new output never showed";

  compositor.TypeKey(*sky);
  std::optional<x11_harness::ExitStatus> ended;
  compositor.RunUntil([&] { return (ended = greeting->WaitForExit(0ms)).has_value(); }, kAnswerTimeout);
  ASSERT_TRUE(ended) << "a key left the screensaver running";
  EXPECT_TRUE(ended->exited && ended->code == 0) << x11_harness::Describe(*ended) << ": " << greeting->StandardError();
}

INSTANTIATE_TEST_SUITE_P(Compositors, OutputSwapped, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "ClosingTheGoneOutputsSky" : "OnlyTakingTheOutputAway";
});

// Another program that takes the keyboard from the screensaver, as a locker does, is one the user
// must see: the screensaver ends. The keyboard going to another of its own skies is no such thing.
TEST(ScreensaverKeyboard, TakenByAnotherProgramEndsIt) {
  TempDir runtime;
  TestCompositor compositor(runtime.path(), TestCompositor::Shell::kLayers);
  compositor.AddOutput(kOutput);
  auto greeting = StartGreeting(runtime, compositor, {"--saver"});
  TestCompositor::Sky* sky = nullptr;
  ASSERT_TRUE(compositor.RunUntil([&] { return (sky = compositor.SkyWaitingForConfigure()) != nullptr; }, kStartTimeout))
      << "no sky waits for its configure; " << Running(*greeting);
  compositor.Configure(*sky, kOutput);
  ASSERT_TRUE(compositor.RunUntil([&] { return sky->shown.has_value(); }, kAnswerTimeout))
      << "the sky never showed; " << Running(*greeting);
  compositor.GiveKeyboard(*sky);
  ASSERT_FALSE(compositor.RunUntil([&] { return greeting->WaitForExit(0ms).has_value(); }, 500ms))
      << "it ended when it got the keyboard; " << Running(*greeting);

  compositor.TakeKeyboard();
  std::optional<x11_harness::ExitStatus> ended;
  compositor.RunUntil([&] { return (ended = greeting->WaitForExit(0ms)).has_value(); }, kAnswerTimeout);
  ASSERT_TRUE(ended) << "the screensaver stays above the program that took the keyboard";
  EXPECT_TRUE(ended->exited && ended->code == 0) << x11_harness::Describe(*ended) << ": " << greeting->StandardError();
}

TEST(ScreensaverKeyboard, MovedToItsOtherSkyLeavesItRunning) {
  TempDir runtime;
  TestCompositor compositor(runtime.path(), TestCompositor::Shell::kLayers);
  compositor.AddOutput(kOutput);
  compositor.AddOutput(kOtherOutput);
  auto greeting = StartGreeting(runtime, compositor, {"--saver"});
  std::vector<TestCompositor::Sky*> skies;
  for (int output : {0, 1}) {
    TestCompositor::Sky* sky = nullptr;
    ASSERT_TRUE(compositor.RunUntil([&] { return (sky = compositor.SkyWaitingForConfigure(output)) != nullptr; },
                                    kStartTimeout))
        << "no sky waits for its configure on output " << output << "; " << Running(*greeting);
    compositor.Configure(*sky, {0, 0});
    ASSERT_TRUE(compositor.RunUntil([&] { return sky->shown.has_value(); }, kAnswerTimeout))
        << "the sky on output " << output << " never showed; " << Running(*greeting);
    skies.push_back(sky);
  }

  compositor.GiveKeyboard(*skies[0]);
  compositor.GiveKeyboard(*skies[1]);
  EXPECT_FALSE(compositor.RunUntil([&] { return greeting->WaitForExit(0ms).has_value(); }, 1s))
      << "the keyboard's move from one of its skies to the other ended it; " << Running(*greeting);
}

}  // namespace
