// The greeting as a screensaver of its own (--saver) on a Wayland desktop, as people on sway meet it:
// the real swayidle starts it once the seat has been idle, on a headless sway with two outputs and a
// panel and another program's window on them. It covers both outputs above them with the pointer
// hidden, and a key, a button, a wheel turn or a move of the pointer beyond 4 pixels ends it with
// status 0, as SIGTERM does however the parent left that signal; a nudge of 2 pixels does not. An
// output that comes while it runs is covered and one that goes is dropped, each output covered once
// however they come and go. A locker that takes the keyboard from it ends it with status 0, so that
// the locker is seen at once and the first key typed is the locker's; a window that opens below it,
// or the cursor that sway hides after a while, leaves it running. A second one on the same desktop
// is refused in one line with status 1, whatever another user did first. Weston has no layers, and a
// full-screen window there would be covered by its panel: there it is refused in one line with status
// 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "screensaver/one_per_display.h"
#include "layer_surfaces_seen.h"
#include "outputs_side_by_side.h"
#include "parent_signals.h"
#include "sway_desktop.h"
#include "temp_dir.h"
#include "wayland/pointer.h"
#include "wayland/test_client.h"
#include "weston_desktop.h"
#include "x11/child_process.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::ChildProcess;
using x11_harness::Image;
using x11_harness::Point;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kOutputs = 2;
// Where the tests' pointer stands as the screensaver starts: on the other program's window, on the
// first output, whose device pixels the pointer's places are.
constexpr Point kPointerStart{kWidth / 2, kHeight / 2};
// swayidle's idle time before it starts the screensaver, in seconds.
constexpr int kIdleSeconds = 1;
// Long enough for the screensaver to have handled an input, and to have ended if it would.
constexpr auto kSettle = 1500ms;
constexpr auto kEndTimeout = 5s;
// How soon a locker started over the screensaver shows on every output, and a key typed shows on
// the locker: a few frames, and a screenshot.
constexpr std::chrono::milliseconds kLockerSeen = 1s;

// HEADLESS-1 is output 0 of the screenshots.
constexpr ScreenSize kOutput{kWidth, kHeight};

// The pointer's image is black and white; no item's ink near a point shows both but by chance.
bool PointerShowsAt(const Image& shot, Point place) {
  const x11_harness::Rect box{place.x, place.y, 12, 12};
  return x11_harness::FindPixel(shot, box, x11_harness::Near({0, 0, 0}, 10)).has_value() &&
         x11_harness::FindPixel(shot, box, x11_harness::Near({255, 255, 255}, 10)).has_value();
}

// A keyboard left plugged in, through wtype's virtual keyboard, which types nothing for as long as
// a test takes: the screensaver's skies have the keyboard from their start, as on a desktop with
// one, and hear when another program takes it.
ChildProcess PlugInKeyboard(const WaylandDesktop& desktop) {
  return ChildProcess({"wtype", "-s", "600000"}, desktop.Environment().Entries());
}

// The screensaver, with libwayland's log of its requests and events on its stderr.
ChildProcess StartLoggedSaver(const WaylandDesktop& desktop) {
  return ChildProcess({GREETING_BINARY, "--saver"}, desktop.Environment().Set("WAYLAND_DEBUG", "client").Entries());
}

// Whether the screensaver's own log shows one layer surface on each output it knows, and no other.
bool CoversEachOutputOnce(const ChildProcess& saver) {
  const LayerSurfacesSeen seen = ReadLayerSurfaces(saver.StandardError());
  return !seen.outputs.empty() && seen.layer_surfaces_on == seen.outputs;
}

// sway with two outputs side by side, a panel on the first and another program's window below the
// tests' pointer; with `settings` of sway's own where given (see SwayDesktop).
class SaverDesktop : public testing::Test {
 protected:
  explicit SaverDesktop(const std::string& settings = "")
      : desktop_(kWidth, kHeight, SwayDesktop::Xwayland::kOff, kOutputs, SwayDesktop::Outputs::kHeadless, settings) {}
  void SetUp() override { pointer_.MoveTo(kPointerStart); }

  void ExpectCoversEveryOutputWithThePointerHidden(const std::string& stderr_so_far) {
    const auto shot = desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1}, kOutputs));
    ASSERT_TRUE(shot) << "the outputs never both showed the greeting over all of them: " << stderr_so_far;
    // sway 1.10 tells a surface that comes under a pointer standing still nothing of it, and a client
    // can hide the pointer only over a surface it has been told the pointer entered: the pointer
    // goes over the screensaver as soon as it moves. A pixel is no move that ends it.
    pointer_.MoveBy(1, 0);
    EXPECT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
      return !PointerShowsAt(desktop_.ScreenshotWithPointer(), kPointerStart);
    })) << "the pointer shows over the screensaver";
  }

  SwayDesktop desktop_;
  TestClient panel_{TestClient::Kind::kPanel, desktop_.Environment()};
  TestClient window_{TestClient::Kind::kWindow, desktop_.Environment()};
  wayland_harness::Pointer pointer_{desktop_.Environment()};
};

// swayidle starts the screensaver once the seat has been idle, and waits for it (-w); the command
// it runs writes the screensaver's exit status where the test reads it.
class UnderSwayidle : public SaverDesktop {
 protected:
  void SetUp() override {
    SaverDesktop::SetUp();
    ASSERT_TRUE(PointerShowsAt(desktop_.ScreenshotWithPointer(), kPointerStart)) << "no pointer to hide";
    const std::string command = "'" GREETING_BINARY "' --saver; echo $? >>'" + statuses_.string() + "'";
    swayidle_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"swayidle", "-w", "timeout", std::to_string(kIdleSeconds), command},
        desktop_.Environment().Entries());
    ExpectCoversEveryOutputWithThePointerHidden(swayidle_->StandardError());
  }

  // The exit status of the first screensaver swayidle started, once it has ended.
  std::optional<std::string> FirstStatus(std::chrono::milliseconds timeout) const {
    std::optional<std::string> status;
    x11_harness::PollUntil(timeout, [&] {
      std::string line;
      if (std::ifstream file(statuses_); std::getline(file, line)) status = line;
      return status.has_value();
    });
    return status;
  }

  TempDir folder_;
  std::filesystem::path statuses_ = folder_.path() / "statuses";
  std::unique_ptr<ChildProcess> swayidle_;
};

TEST_F(UnderSwayidle, CoversEveryOutputAboveThePanelAndWindowUntilAKeyEndsItWithZero) {
  EXPECT_EQ(FirstStatus(kSettle), std::nullopt) << "the screensaver ended by itself";
  desktop_.TypeAKey();
  EXPECT_EQ(FirstStatus(kEndTimeout), "0") << swayidle_->StandardError();
}

TEST_F(UnderSwayidle, ANudgeOfTwoPixelsGoesOnAMoveBeyondFourEndsItWithZero) {
  pointer_.MoveBy(2, 0);
  EXPECT_EQ(FirstStatus(kSettle), std::nullopt) << "a nudge of 2 pixels ended the screensaver";
  pointer_.MoveBy(0, 5);
  EXPECT_EQ(FirstStatus(kEndTimeout), "0") << swayidle_->StandardError();
}

// The screensaver started by hand on the same desktop, where the test sees its exit status itself.
struct Ending {
  const char* name;
  std::function<void(SwayDesktop& desktop, wayland_harness::Pointer& pointer, ChildProcess& saver)> act;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndedBy : public SaverDesktop, public testing::WithParamInterface<Ending> {};

TEST_P(EndedBy, EndsWithZero) {
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ExpectCoversEveryOutputWithThePointerHidden(saver.StandardError());
  ASSERT_FALSE(saver.WaitForExit(kSettle)) << "the screensaver ended by itself: " << saver.StandardError();
  GetParam().act(desktop_, pointer_, saver);
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "still running after: " << GetParam().name << ": " << saver.StandardError();
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndedBy,
    testing::Values(Ending{"AKey", [](SwayDesktop& desktop, auto&, auto&) { desktop.TypeAKey(); }},
                    Ending{"AButton", [](auto&, wayland_harness::Pointer& pointer, auto&) { pointer.Press(); }},
                    Ending{"AWheelTurn", [](auto&, wayland_harness::Pointer& pointer, auto&) { pointer.Wheel(1); }},
                    // Onto the second output, where the pointer is seen on another sky at the
                    // same place on it. The tests' pointer keeps to the first output; sway's own
                    // cursor command moves across them.
                    Ending{"AMoveOntoTheOtherOutput",
                           [](SwayDesktop& desktop, auto&, auto&) {
                             desktop.Command("seat - cursor move " + std::to_string(kWidth) + " 0");
                           }}),
    testing::PrintToStringParamName());

// SIGTERM is how swayidle stops its command when the user comes back: it ends the screensaver with
// status 0 within a second, however the parent left that signal.
class EndedBySigterm : public SaverDesktop, public testing::WithParamInterface<ParentSignals> {};

TEST_P(EndedBySigterm, WithZeroWithinASecond) {
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries(), -1, GetParam().at_start);
  ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1}, kOutputs))) << saver.StandardError();
  const x11_harness::ExitStatus status = saver.Terminate(1s);
  EXPECT_TRUE(status.exited && status.code == 0) << Describe(status) << ": " << saver.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Parents, EndedBySigterm, testing::ValuesIn(kParentSignals), testing::PrintToStringParamName());
// How often sway has sent the screensaver `event`, such as "wl_keyboard.leave", by its own log (the
// object's number after @ in libwayland 1.21, after # in 1.23).
std::ptrdiff_t Sent(const ChildProcess& saver, const std::string& event) {
  const std::size_t dot = event.find('.');
  const std::regex sent(event.substr(0, dot) + R"([@#]\d+\.)" + event.substr(dot + 1) + R"(\()");
  const std::string log = saver.StandardError();
  return std::distance(std::sregex_iterator(log.begin(), log.end(), sent), std::sregex_iterator());
}

// What sway does now and then while the screensaver runs with a keyboard on the seat, which is no
// other program taking the seat: it focuses a window that opens below the skies by taking the
// keyboard from the sky that has it and giving it straight back, and it hides the cursor a while
// after the pointer last moved (seat hide_cursor) by taking the pointer from the skies. The
// screensaver runs on, and a key still ends it with 0.
struct Happening {
  const char* name;
  const char* sent;  // the event sway sends the screensaver for it
  const char* settings;  // sway's, from its start
  // Returns what must stay until the screensaver has been seen to run on.
  std::function<std::unique_ptr<TestClient>(SwayDesktop& desktop, wayland_harness::Pointer& pointer)> act;
};

void PrintTo(const Happening& happening, std::ostream* out) { *out << happening.name; }

class RunsOnThrough : public SaverDesktop, public testing::WithParamInterface<Happening> {
 protected:
  RunsOnThrough() : SaverDesktop(GetParam().settings) {}
};

TEST_P(RunsOnThrough, AndEndsWithZeroOnAKey) {
  const ChildProcess keyboard = PlugInKeyboard(desktop_);
  ChildProcess saver = StartLoggedSaver(desktop_);
  ExpectCoversEveryOutputWithThePointerHidden(saver.StandardError());
  const std::ptrdiff_t before = Sent(saver, GetParam().sent);
  const std::unique_ptr<TestClient> standing = GetParam().act(desktop_, pointer_);
  ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] { return Sent(saver, GetParam().sent) > before; }))
      << "sway sent no " << GetParam().sent;
  ASSERT_FALSE(saver.WaitForExit(kSettle)) << "the screensaver ended";
  desktop_.TypeAKey();
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "a key did not end the screensaver";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Sway, RunsOnThrough,
    testing::Values(Happening{"AWindowOpening", "wl_keyboard.leave", "",
                              [](SwayDesktop& desktop, auto&) {
                                return std::make_unique<TestClient>(TestClient::Kind::kWindow, desktop.Environment());
                              }},
                    // The pointer goes back the pixel it was moved over the skies, and hides anew
                    // half a second later.
                    Happening{"TheCursorHiding", "wl_pointer.leave", "seat * hide_cursor 500",
                              [](SwayDesktop&, wayland_harness::Pointer& pointer) {
                                pointer.MoveBy(-1, 0);
                                return std::unique_ptr<TestClient>();
                              }}),
    testing::PrintToStringParamName());

// The pointer's place is one for the whole desktop: from the last pixel of the first output to the
// second pixel of the second is a nudge of 2 pixels, though it goes from one sky to another.
TEST_F(SaverDesktop, ANudgeAcrossTheOutputsEdgeGoesOn) {
  pointer_.MoveTo({kWidth - 1, kHeight / 2});
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1}, kOutputs))) << saver.StandardError();
  desktop_.Command("seat - cursor move 2 0");
  EXPECT_FALSE(saver.WaitForExit(kSettle)) << "a nudge across the outputs' edge ended the screensaver";
  desktop_.Command("seat - cursor move 5 0");
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "a move beyond 4 pixels did not end the screensaver";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
}

TEST_F(SaverDesktop, CoversAnOutputThatComesAndDropsOneThatGoes) {
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ExpectCoversEveryOutputWithThePointerHidden(saver.StandardError());
  desktop_.Command("create_output");
  desktop_.Command("output HEADLESS-3 resolution " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                   " position " + std::to_string(2 * kWidth) + " 0");
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1, 2}, 3)))
      << "the output that came was not covered: " << saver.StandardError();
  desktop_.Command("output HEADLESS-2 disable");
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 2}, 3)))
      << "the outputs left were not covered: " << saver.StandardError();
  desktop_.EnableOutput("HEADLESS-2");
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1, 2}, 3)))
      << "the output that came back was not covered: " << saver.StandardError();
  ASSERT_FALSE(saver.WaitForExit(0ms)) << "the screensaver ended: " << saver.StandardError();
  desktop_.TypeAKey();
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "a key did not end the screensaver";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
}

// Each output of `outputs_wide` shows swaylock's red, nothing of the greeting's sky above it.
bool LockedRed(const Image& shot, int outputs_wide) {
  if (shot.width() != outputs_wide * kWidth || shot.height() != kHeight) return false;
  for (int index = 0; index < outputs_wide; ++index) {
    const Image part = OutputPart(shot, kOutput, index);
    long red = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) red += part.At(x, y) == x11_harness::Rgb{255, 0, 0};
    if (red < static_cast<long>(kWidth) * kHeight * 9 / 10) return false;
  }
  return true;
}

// swaylock's indicator, the ring it draws in the middle of each output of `outputs_wide` once a key
// has been typed: 60 pixels from its middle to its outer edge, in colours other than the background's.
bool IndicatorShows(const Image& shot, int outputs_wide) {
  constexpr int kBox = 120;
  if (shot.width() != outputs_wide * kWidth || shot.height() != kHeight) return false;
  for (int index = 0; index < outputs_wide; ++index) {
    const Image part = OutputPart(shot, kOutput, index);
    long other = 0;
    for (int y = (kHeight - kBox) / 2; y < (kHeight + kBox) / 2; ++y)
      for (int x = (kWidth - kBox) / 2; x < (kWidth + kBox) / 2; ++x)
        other += part.At(x, y) != x11_harness::Rgb{255, 0, 0};
    if (other < kBox * kBox / 4) return false;
  }
  return true;
}

// swaylock 1.7 locks sway 1.7 with the input inhibitor and a layer surface on the overlay layer of
// each output, which sway draws below the screensaver's older one: the screensaver must see the
// seat go and end, or the locked session shows only the greeting. sway 1.7 takes the pointer from
// the screensaver as the lock begins, and the keyboard as swaylock's surfaces come, but hands that
// straight back to the oldest layer surface that asks for it, the screensaver's sky. sway 1.10 locks
// with ext-session-lock, which takes the keyboard for good and the skies off their outputs. Either
// way the locker covers every output at once, before any key, the screensaver has ended with 0, and
// the first key typed is the locker's. swaylock runs as the desktop's user, whose password it would
// ask for.
class Locked : public testing::TestWithParam<int> {
 protected:
  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff, GetParam()};
};

TEST_P(Locked, TheLockerIsSeenAtOnceAndTheFirstKeyIsItsOwn) {
  const int outputs = GetParam();
  std::vector<int> every_output(outputs);
  std::iota(every_output.begin(), every_output.end(), 0);
  const ChildProcess keyboard = PlugInKeyboard(desktop_);
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, every_output, outputs))) << "no screensaver";
  ChildProcess swaylock(desktop_.AsItsUser({"swaylock", "-c", "ff0000"}), desktop_.Environment().Entries());
  EXPECT_TRUE(desktop_.WaitForScreenshot(kLockerSeen, [&](const Image& shot) { return LockedRed(shot, outputs); }))
      << "the locker did not show within " << kLockerSeen.count() << " ms: " << swaylock.StandardError();
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "the screensaver still runs over the locker";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << saver.StandardError();
  ASSERT_FALSE(IndicatorShows(desktop_.Screenshot(), outputs)) << "the locker shows its indicator before any key";
  desktop_.TypeAKey();
  EXPECT_TRUE(desktop_.WaitForScreenshot(kLockerSeen, [&](const Image& shot) { return IndicatorShows(shot, outputs); }))
      << "the key typed did not reach the locker";
  EXPECT_FALSE(swaylock.WaitForExit(0ms)) << "the locker ended: " << swaylock.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Outputs, Locked, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "One" : "Two"; });

// One screensaver on a display: a second says so and goes, the first runs on until a key. Once it
// has ended, nothing of it is left that would refuse the next. Another user, as sway's own is where
// the tests run as root, taking the claim first changes none of it: it cannot open the screensaver's
// runtime folder to take it there, and holding it in its own, as its own screensaver would, is no
// claim on this user's.
class SecondSaver : public SaverDesktop, public testing::WithParamInterface<bool> {};

TEST_P(SecondSaver, IsRefusedInOneLineWithStatusOneAndTheFirstRunsOn) {
  std::optional<ChildProcess> held_by_another;
  if (GetParam()) {
    if (geteuid() != 0) GTEST_SKIP() << "sway runs as the tests' own user here: there is no other";
    ChildProcess in_ours(desktop_.AsItsUser({SAVER_CLAIM_HOLDER}), desktop_.Environment().Entries());
    ASSERT_TRUE(in_ours.WaitForExit(kEndTimeout)) << "another user holds the claim in this user's folder";
    EXPECT_TRUE(in_ours.StandardOutput().starts_with("cannot: ")) << in_ours.StandardOutput();
    held_by_another.emplace(
        desktop_.AsItsUser({SAVER_CLAIM_HOLDER}),
        desktop_.Environment().Set("XDG_RUNTIME_DIR", desktop_.socket().parent_path().string()).Entries());
    ASSERT_TRUE(x11_harness::PollUntil(kEndTimeout, [&] { return held_by_another->StandardOutput() == "held\n"; }))
        << "another user could not hold the claim in its own folder: " << held_by_another->StandardOutput();
  }
  ChildProcess first({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  ExpectCoversEveryOutputWithThePointerHidden(first.StandardError());
  ChildProcess second({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  const auto refused = second.WaitForExit(kEndTimeout);
  ASSERT_TRUE(refused) << "a second screensaver runs beside the first";
  EXPECT_TRUE(refused->exited && refused->code == 1) << Describe(*refused);
  EXPECT_EQ(second.StandardError(), "new-year-greeting: " + std::string(kSaverAlreadyRuns) + "\n");
  ASSERT_FALSE(first.WaitForExit(kSettle)) << "the first ended: " << first.StandardError();
  desktop_.TypeAKey();
  const auto ended = first.WaitForExit(kEndTimeout);
  ASSERT_TRUE(ended) << "a key did not end the first screensaver";
  EXPECT_TRUE(ended->exited && ended->code == 0) << Describe(*ended) << ": " << first.StandardError();
  ChildProcess next({GREETING_BINARY, "--saver"}, desktop_.Environment().Entries());
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1}, kOutputs)))
      << "a screensaver after the first had ended did not run: " << next.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Claims, SecondSaver, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterAnotherUsersTakeOfTheClaim" : "Alone"; });

// WL-2 goes while the screensaver runs or starts, as an unplugged monitor does, and where asked
// another output comes at once where it stood: afterwards each output left is covered once, by the
// screensaver's own log and on a screenshot, and a key still ends it. The output that comes has a
// registry name of its own, though its proxy may get the address the gone one's had. The outputs are
// nested in another sway, where one can go (see SwayDesktop).
struct OutputChange {
  const char* name;
  bool as_it_starts;  // once the screensaver has asked for its skies, else once they show
  bool another_comes;
};

void PrintTo(const OutputChange& change, std::ostream* out) { *out << change.name; }

class OutputsChanging : public testing::TestWithParam<OutputChange> {
 protected:
  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff, kOutputs, SwayDesktop::Outputs::kNested};
};

// Whether the sway on this machine is 1.10 or later, by its own word ("sway version 1.10.1").
bool SwayIsAtLeast1_10() {
  ChildProcess sway({"sway", "--version"}, x11_harness::Environment().Entries());
  const auto status = sway.WaitForExit(kEndTimeout);
  std::smatch version;
  const std::string said = sway.StandardOutput() + sway.StandardError();
  if (!status || !std::regex_search(said, version, std::regex(R"(version (\d+)\.(\d+))"))) return false;
  return std::stoi(version[1]) > 1 || std::stoi(version[2]) >= 10;
}

TEST_P(OutputsChanging, EachOutputLeftIsCoveredOnceAndAKeyEndsIt) {
  // Not understood yet: on sway 1.10, once the screensaver shows on both nested outputs, grim waits
  // for a frame of them that never comes, whether or not the screensaver holds its scene.
  if (!GetParam().as_it_starts && SwayIsAtLeast1_10())
    GTEST_SKIP() << "on sway 1.10 grim gets no frame of the nested outputs once the screensaver shows on both";
  const ChildProcess keyboard = PlugInKeyboard(desktop_);
  ChildProcess saver = StartLoggedSaver(desktop_);
  if (GetParam().as_it_starts) {
    ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
      return ReadLayerSurfaces(saver.StandardError()).layer_surfaces_on.size() == kOutputs;
    })) << "the screensaver never asked for its skies";
  } else {
    ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, {0, 1}, kOutputs))) << "no screensaver";
  }
  desktop_.Unplug("WL-2");
  if (GetParam().another_comes)
    desktop_.Command("create_output, output WL-3 resolution " + std::to_string(kWidth) + "x" +
                     std::to_string(kHeight) + " position " + std::to_string(kWidth) + " 0");
  const std::vector<int> covered = GetParam().another_comes ? std::vector{0, 1} : std::vector{0};
  EXPECT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, Covers(kOutput, covered, static_cast<int>(covered.size()))))
      << "the outputs left were not covered";
  EXPECT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] { return CoversEachOutputOnce(saver); }))
      << "outputs " << testing::PrintToString(ReadLayerSurfaces(saver.StandardError()).outputs)
      << ", layer surfaces on " << testing::PrintToString(ReadLayerSurfaces(saver.StandardError()).layer_surfaces_on);
  ASSERT_FALSE(saver.WaitForExit(0ms)) << "the screensaver ended";
  desktop_.TypeAKey();
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "a key did not end the screensaver";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputsChanging,
                         testing::Values(OutputChange{"OneGoesAnotherComesAtOnce", false, true},
                                         OutputChange{"OneGoesAsItStarts", true, false},
                                         OutputChange{"OneGoesAnotherComesAsItStarts", true, true}),
                         testing::PrintToStringParamName());

// Weston has no layers, and Weston 14 keeps its panel above a full-screen window (GNOME, which has
// none either, keeps it below: gnome_saver_test.cpp). Xwayland running beside does not make the
// screensaver an X11 window there, which would not hear keys typed into Wayland windows.
class OnWestonWithout : public testing::TestWithParam<WestonDesktop::Xwayland> {};

TEST_P(OnWestonWithout, LayersItIsRefusedInOneLineWithStatusOne) {
  const WestonDesktop desktop(kWidth, kHeight, GetParam());
  ChildProcess saver({GREETING_BINARY, "--saver"}, desktop.Environment().Entries());
  const auto status = saver.WaitForExit(kEndTimeout);
  ASSERT_TRUE(status) << "the screensaver ran where other windows could cover it";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  EXPECT_EQ(saver.StandardError(),
            "new-year-greeting: this Wayland desktop has no layer shell, so a screensaver there could be covered "
            "by other windows\n");
}

INSTANTIATE_TEST_SUITE_P(Xwayland, OnWestonWithout,
                         testing::Values(WestonDesktop::Xwayland::kOff, WestonDesktop::Xwayland::kOn),
                         [](const auto& info) {
                           return info.param == WestonDesktop::Xwayland::kOn ? "XwaylandRunning" : "NoXwayland";
                         });

}  // namespace
