// The Wayland room on the tests' own compositor, which sends on cue what real ones send only now
// and then: a configure that leaves the size to the client, a sky closed while its output stays,
// an output swapped for another at once, the keyboard and the pointer taken by another program or
// moved by the compositor itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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
using Sky = TestCompositor::Sky;

namespace {

constexpr TestCompositor::Size kOutput{640, 480}, kOtherOutput{800, 600};
constexpr auto kStartTimeout = 10s;
constexpr auto kAnswerTimeout = 5s;

// The greeting, started with `arguments`, as the one client of a compositor of the test's own with
// `outputs`, and no other display to choose.
class Session {
 public:
  Session(TestCompositor::Shell shell, const std::vector<TestCompositor::Size>& outputs,
          const std::vector<std::string>& arguments)
      : compositor_(runtime_.path(), shell) {
    for (const TestCompositor::Size& output : outputs) compositor_.AddOutput(output);
    std::vector<std::string> argv{GREETING_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    x11_harness::Environment environment;
    environment.Set("WAYLAND_DISPLAY", compositor_.socket())
        .Set("XDG_RUNTIME_DIR", runtime_.path().string())
        .Unset("QT_QPA_PLATFORM")
        .Unset("DISPLAY");
    greeting_ = std::make_unique<x11_harness::ChildProcess>(argv, environment.Entries());
  }

  TestCompositor& compositor() { return compositor_; }

  // The sky that waits for its first configure, on the output added `output`th where given, once
  // one does; nullptr if none comes within `timeout`.
  Sky* WaitingSky(std::optional<int> output = std::nullopt, std::chrono::milliseconds timeout = kStartTimeout) {
    Sky* sky = nullptr;
    compositor_.RunUntil(
        [&] {
          return (sky = compositor_.SkyWaitingForConfigure(output)) != nullptr;
        },
        timeout);
    return sky;
  }

  // Configures `sky` at `size`, and whether it answers that configure by showing in time.
  bool Shows(Sky& sky, TestCompositor::Size size) {
    const std::uint32_t serial = compositor_.Configure(sky, size);
    return compositor_.RunUntil([&] { return sky.acked == serial && sky.shown.has_value(); }, kAnswerTimeout);
  }

  // A sky on each of the first `outputs` outputs, each configured at 0 x 0 and shown; fewer where
  // one never showed.
  std::vector<Sky*> ShownOnEachOutput(int outputs) {
    std::vector<Sky*> skies;
    for (int output = 0; output < outputs; ++output) {
      Sky* sky = WaitingSky(output);
      if (sky == nullptr || !Shows(*sky, {0, 0})) break;
      skies.push_back(sky);
    }
    return skies;
  }

  // How the greeting ended, if it does within `timeout` while the compositor answers it.
  std::optional<x11_harness::ExitStatus> Ended(std::chrono::milliseconds timeout = kAnswerTimeout) {
    std::optional<x11_harness::ExitStatus> ended;
    compositor_.RunUntil([&] { return (ended = greeting_->WaitForExit(0ms)).has_value(); }, timeout);
    return ended;
  }

  // "" while the greeting runs, else how it ended: for a failure's message.
  std::string Running() {
    const auto status = greeting_->WaitForExit(0ms);
    return status ? "it ended, " + Describe(*status) : "";
  }

  std::string Describe(const x11_harness::ExitStatus& status) const {
    return x11_harness::Describe(status) + ": " + greeting_->StandardError();
  }

 private:
  TempDir runtime_;
  TestCompositor compositor_;
  std::unique_ptr<x11_harness::ChildProcess> greeting_;
};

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
  Session session(role.shell, {kOutput}, role.arguments);
  Sky* sky = session.WaitingSky();
  ASSERT_NE(sky, nullptr) << "no sky waits for its configure; " << session.Running();

  ASSERT_TRUE(session.Shows(*sky, size.configured)) << "the sky never showed; " << session.Running();
  EXPECT_EQ(*sky->shown, size.sky) << "the sky covers " << sky->shown->width << " x " << sky->shown->height;
  EXPECT_EQ(session.Running(), "");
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

// The plain greeting has no other sky: it is made again on the output that is there.
TEST(SkyClosedBeforeItsFirstConfigure, GreetingMakesItAgain) {
  Session session(TestCompositor::Shell::kLayers, {kOutput}, {});
  Sky* first = session.WaitingSky();
  ASSERT_NE(first, nullptr) << "no sky waits for its configure; " << session.Running();

  session.compositor().Close(*first);
  Sky* next = session.WaitingSky(std::nullopt, kAnswerTimeout);
  ASSERT_NE(next, nullptr) << "no sky came after the first was closed; " << session.Running();
  EXPECT_TRUE(first->gone) << "the closed sky was kept";
  ASSERT_TRUE(session.Shows(*next, kOutput)) << "the new sky never showed; " << session.Running();
  EXPECT_EQ(*next->shown, kOutput);
  EXPECT_EQ(session.Running(), "");
}

// The screensaver's sky on the first of two outputs is closed while that output stays: another sky
// is made there and covers it, the other output keeps its own, and a key still ends it. Closed once
// shown with the keyboard and the pointer on it, it loses them too, as a compositor takes the seat's
// focus from a surface that goes: that is no other program taking them.
struct SkyClosing {
  const char* name;
  bool once_shown;
  bool with_the_seat;
};

void PrintTo(const SkyClosing& closing, std::ostream* out) { *out << closing.name; }

class ScreensaverSkyClosed : public testing::TestWithParam<SkyClosing> {};

TEST_P(ScreensaverSkyClosed, IsMadeAgainOnItsOutput) {
  Session session(TestCompositor::Shell::kLayers, {kOutput, kOtherOutput}, {"--saver"});
  Sky* closed = session.WaitingSky(0);
  Sky* other = session.WaitingSky(1);
  ASSERT_TRUE(closed != nullptr && other != nullptr) << "no sky waits for its configure on each output; " << session.Running();
  TestCompositor& compositor = session.compositor();
  if (GetParam().once_shown) {
    ASSERT_TRUE(session.Shows(*closed, {0, 0})) << "the first sky never showed; " << session.Running();
    if (GetParam().with_the_seat) {
      compositor.GivePointer(*closed);
      compositor.GiveKeyboard(*closed);
    }
  }

  compositor.Close(*closed);
  if (GetParam().with_the_seat) {
    compositor.TakeKeyboard();
    compositor.TakePointer();
  }
  ASSERT_TRUE(session.Shows(*other, kOtherOutput)) << "the other sky never showed; " << session.Running();
  Sky* again = session.WaitingSky(0, kAnswerTimeout);
  ASSERT_NE(again, nullptr) << "no sky was made again on the output that stays; " << session.Running();
  EXPECT_TRUE(closed->gone) << "the closed sky was kept";
  ASSERT_TRUE(session.Shows(*again, {0, 0})) << "the sky made again never showed; " << session.Running();
  EXPECT_EQ(*again->shown, kOutput);
  std::vector<int> covered;
  for (const Sky& each : compositor.skies())
    if (!each.gone) covered.push_back(each.output.value_or(-1));
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(covered, (std::vector<int>{0, 1})) << "the outputs the screensaver's skies stand on";

  compositor.TypeKey(*again);
  const auto ended = session.Ended();
  ASSERT_TRUE(ended) << "a key left the screensaver running";
  EXPECT_TRUE(ended->exited && ended->code == 0) << session.Describe(*ended);
}

INSTANTIATE_TEST_SUITE_P(Closings, ScreensaverSkyClosed,
                         testing::Values(SkyClosing{"BeforeItsFirstConfigure", false, false},
                                         SkyClosing{"OnceShown", true, false},
                                         SkyClosing{"OnceShownWithTheKeyboardAndPointer", true, true}),
                         testing::PrintToStringParamName());

// An output that goes as another comes, as when a monitor is swapped for another: the screensaver
// covers each output there is, once, whether the compositor closes the gone output's sky (sway 1.7)
// or only takes the output away (sway 1.10).
class OutputSwapped : public testing::TestWithParam<bool> {};

TEST_P(OutputSwapped, EachOutputThereIsCoveredOnce) {
  Session session(TestCompositor::Shell::kLayers, {kOutput, kOtherOutput}, {"--saver"});
  ASSERT_EQ(session.ShownOnEachOutput(2).size(), 2u) << "a sky never showed; " << session.Running();

  session.compositor().RemoveOutput(0, GetParam());
  session.compositor().AddOutput(kOutput);
  Sky* sky = session.WaitingSky(2, kAnswerTimeout);
  ASSERT_NE(sky, nullptr) << "the new output was not covered; " << session.Running();
  EXPECT_TRUE(session.Shows(*sky, {0, 0})) << "the sky on the new output never showed";
  // Long enough for a second sky on an output, or one on the gone output, to be made.
  session.compositor().RunUntil([] { return false; }, 1s);
  std::vector<int> covered;
  for (const Sky& each : session.compositor().skies())
    if (!each.gone) covered.push_back(each.output.value_or(-1));
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(covered, (std::vector<int>{1, 2})) << "the outputs the screensaver's skies stand on";

  session.compositor().TypeKey(*sky);
  const auto ended = session.Ended();
  ASSERT_TRUE(ended) << "a key left the screensaver running";
  EXPECT_TRUE(ended->exited && ended->code == 0) << session.Describe(*ended);
}

INSTANTIATE_TEST_SUITE_P(Compositors, OutputSwapped, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "ClosingTheGoneOutputsSky" : "OnlyTakingTheOutputAway";
});

// Where the compositor has no layers but is GNOME's, the screensaver is a toplevel full screen on
// each output, asking for that output: configured at 0 × 0, each covers its own output's size, not
// the first's. GNOME gives the keyboard to each sky as it maps, taking it from the one before in the
// same breath: that leaves it running. The keyboard taken with no enter on another sky, as GNOME's
// Overview and a window mapped above take it, ends it with 0.
TEST(FullScreenScreensaver, CoversEachOutputInItsSizeAndEndsWhenTheKeyboardIsTaken) {
  Session session(TestCompositor::Shell::kGnomeWindows, {kOutput, kOtherOutput}, {"--saver"});
  const std::vector<Sky*> skies = session.ShownOnEachOutput(2);
  ASSERT_EQ(skies.size(), 2u) << "a sky never showed full screen on its output; " << session.Running();
  for (int output = 0; output < 2; ++output)
    EXPECT_EQ(*skies[output]->shown, output == 0 ? kOutput : kOtherOutput)
        << "the sky on output " << output << " covers " << skies[output]->shown->width << " x "
        << skies[output]->shown->height;
  TestCompositor& compositor = session.compositor();
  compositor.GiveKeyboard(*skies[0]);
  compositor.GiveKeyboard(*skies[1]);
  ASSERT_FALSE(session.Ended(1s)) << "it ended as the keyboard went from one sky to the other; " << session.Running();

  compositor.TakeKeyboard();
  const auto ended = session.Ended();
  ASSERT_TRUE(ended) << "the screensaver stays above what took the keyboard";
  EXPECT_TRUE(ended->exited && ended->code == 0) << session.Describe(*ended);
}

// The seat's focus moves once the screensaver shows on both outputs, with the keyboard and the
// pointer on its first sky. Another program that takes the keyboard, as a locker does, is one the
// user must see: the screensaver ends with 0. So where the compositor takes the pointer from the
// skies and gives the keyboard straight back to a sky, the one it took it from or the other, as sway
// 1.7 does while swaylock holds the seat through its input inhibitor: the pointer first, and the
// keyboard as swaylock's surface on each output comes. sway takes the keyboard and gives it back too
// when it focuses a window that maps below the skies, or moves it to the other sky, but leaves the
// pointer on them; and it takes the pointer alone when it hides the cursor: none of those ends it.
// What leaves it running leaves it hearing keys.
struct FocusChange {
  const char* name;
  std::function<void(TestCompositor& compositor, Sky& first, Sky& second)> act;
  bool ends;
};

void PrintTo(const FocusChange& change, std::ostream* out) { *out << change.name; }

class ScreensaverFocus : public testing::TestWithParam<FocusChange> {};

TEST_P(ScreensaverFocus, EndsItOnlyWhenTakenByAnotherProgram) {
  Session session(TestCompositor::Shell::kLayers, {kOutput, kOtherOutput}, {"--saver"});
  const std::vector<Sky*> skies = session.ShownOnEachOutput(2);
  ASSERT_EQ(skies.size(), 2u) << "a sky never showed; " << session.Running();
  TestCompositor& compositor = session.compositor();
  compositor.GivePointer(*skies[0]);
  compositor.GiveKeyboard(*skies[0]);
  ASSERT_FALSE(session.Ended(500ms)) << "it ended when it got the keyboard and the pointer; " << session.Running();

  GetParam().act(compositor, *skies[0], *skies[1]);
  if (GetParam().ends) {
    const auto ended = session.Ended();
    ASSERT_TRUE(ended) << "the screensaver stays above the program that took the keyboard";
    EXPECT_TRUE(ended->exited && ended->code == 0) << session.Describe(*ended);
    return;
  }
  ASSERT_FALSE(session.Ended(1s)) << "it ended; " << session.Running();
  compositor.TypeKey(*skies[1]);
  const auto ended = session.Ended();
  ASSERT_TRUE(ended) << "a key left the screensaver running";
  EXPECT_TRUE(ended->exited && ended->code == 0) << session.Describe(*ended);
}

// Long enough for the screensaver to have read and handled what was sent before, on its own.
void Turn(TestCompositor& compositor) { compositor.RunUntil([] { return false; }, 200ms); }

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreensaverFocus,
    testing::Values(
        FocusChange{"KeyboardTaken", [](TestCompositor& compositor, Sky&, Sky&) { compositor.TakeKeyboard(); }, true},
        FocusChange{"PointerTakenThenKeyboardGivenBack",
                    [](TestCompositor& compositor, Sky& first, Sky&) {
                      compositor.TakePointer();
                      Turn(compositor);
                      compositor.GiveKeyboardBack(first);
                    },
                    true},
        FocusChange{"PointerTakenThenKeyboardMovedToTheOtherSky",
                    [](TestCompositor& compositor, Sky&, Sky& second) {
                      compositor.TakePointer();
                      Turn(compositor);
                      compositor.GiveKeyboard(second);
                    },
                    true},
        FocusChange{"PointerTakenAndKeyboardGivenBackTogether",
                    [](TestCompositor& compositor, Sky& first, Sky&) {
                      compositor.TakePointer();
                      compositor.GiveKeyboardBack(first);
                    },
                    true},
        FocusChange{"KeyboardGivenBackWithThePointerStaying",
                    [](TestCompositor& compositor, Sky& first, Sky&) { compositor.GiveKeyboardBack(first); }, false},
        FocusChange{"KeyboardGivenBackWithThePointerOnTheOtherSky",
                    [](TestCompositor& compositor, Sky& first, Sky& second) {
                      compositor.GivePointer(second);
                      compositor.GiveKeyboardBack(first);
                    },
                    false},
        FocusChange{"KeyboardGivenBackOnceThePointerCameBack",
                    [](TestCompositor& compositor, Sky& first, Sky&) {
                      compositor.TakePointer();
                      Turn(compositor);
                      compositor.GivePointer(first);
                      Turn(compositor);
                      compositor.GiveKeyboardBack(first);
                    },
                    false},
        FocusChange{"PointerTaken", [](TestCompositor& compositor, Sky&, Sky&) { compositor.TakePointer(); }, false},
        FocusChange{"KeyboardMovedToTheOtherSky",
                    [](TestCompositor& compositor, Sky&, Sky& second) { compositor.GiveKeyboard(second); }, false}),
    testing::PrintToStringParamName());

}  // namespace
