// The screensaver (--saver) on GNOME Shell with two monitors, where Mutter offers no layers: one
// full-screen window on each monitor, which the shell keeps above its top bar and every window while
// one of them has the keyboard. It covers both with the pointer hidden; a key, a click or a move
// beyond 4 pixels ends it with status 0, and a nudge of 2 does not. It ends with 0 too when GNOME
// takes the keyboard from it: the Overview opening, by the Super key or by the shell's own property,
// and a window of another program mapping above it, which GNOME focuses, whether a Wayland or an X
// one. Each is a wl_keyboard.leave with no enter on its other window; the Super key itself never
// reaches it. Mutter shows no pointer over a surface that has set none, so the pointer hidden here is
// what the user sees, whoever hid it.
//
// Run through Xwayland, with no WAYLAND_DISPLAY, it is one override-redirect window on each monitor:
// it covers both to their edges, with no shadow of Mutter's over the other monitor's edge, hides the
// pointer, goes on through a nudge and ends with 0 on a move or a click. Mutter gives the keyboard to
// no override-redirect window, so a key typed then reaches no X client: neither the screensaver nor
// the focused window beneath it.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ends_with_status.h"
#include "x_server_access.h"
#include "gnome_desktop.h"
#include "greeting_session.h"
#include "items_on_screen.h"
#include "outputs_side_by_side.h"
#include "wayland/test_client.h"
#include "x11/child_process.h"
#include "x11/keyboard_focus.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/x_connection.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::ChildProcess;
using x11_harness::Image;
using x11_harness::Point;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kMonitors = 2;
// On the first monitor, below its top bar.
constexpr Point kMiddle{kWidth / 2, kHeight / 2};
// Long enough for the screensaver to have handled an input, and to have ended if it would.
constexpr auto kSettle = 1500ms;

// Each monitor shows a whole scene of its own, sky blue to its edges: nothing of the top bar on the
// first, nor of the desktop on either.
const std::function<bool(const Image&)> CoversBothMonitors = Covers({kWidth, kHeight}, {0, 1}, kMonitors);

// The pointer's own opaque pixels near its tip, as the shell draws it over the still desktop: the
// grey ones (red, green and blue alike) where a screenshot with the pointer differs from one
// without, the arrow's white edge and the shades of its body, which show the same over any
// background. A scene's ink may lie where the pointer stands for a while, and the pointer cannot
// move off it without ending the screensaver; but no ink draws the arrow's every shade in its place.
using PointerPixels = std::vector<std::pair<Point, x11_harness::Rgb>>;

PointerPixels PointerOverTheDesktop(const GnomeDesktop& desktop, Point tip) {
  constexpr int kBox = 24;
  const Image with = desktop.ScreenshotWithPointer(), without = desktop.Screenshot();
  PointerPixels pixels;
  for (int y = tip.y - 2; y < tip.y + kBox; ++y)
    for (int x = tip.x - 2; x < tip.x + kBox; ++x) {
      const x11_harness::Rgb colour = with.At(x, y);
      if (colour.red == colour.green && colour.green == colour.blue && colour != without.At(x, y)) pixels.emplace_back(Point{x, y}, colour);
    }
  return pixels;
}

// "it runs" or how it ended, and what it said: for a failure's message.
std::string HowItIs(ChildProcess& saver) {
  const auto status = saver.WaitForExit(0ms);
  return (status ? "it ended, " + x11_harness::Describe(*status) : std::string("it runs")) + ": " + saver.StandardError();
}

bool PointerDrawn(const Image& shot, const PointerPixels& pointer) {
  return std::ranges::all_of(pointer, [&](const auto& pixel) { return shot.At(pixel.first.x, pixel.first.y) == pixel.second; });
}

class GnomeSaver : public testing::Test {
 protected:
  // In its Wayland room, or through Xwayland where `through_xwayland`.
  explicit GnomeSaver(bool through_xwayland = false) : through_xwayland_(through_xwayland) {}

  // The screensaver, started with the pointer shown in the middle of the first monitor, once it
  // covers both monitors with the pointer hidden.
  void SetUp() override {
    desktop_.MovePointer(kMiddle);
    ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] { return PointerDrawnAt(desktop_.ScreenshotWithPointer(), kMiddle); }))
        << "the pointer is not shown over the desktop";
    const PointerPixels pointer = PointerOverTheDesktop(desktop_, kMiddle);
    ASSERT_GE(pointer.size(), 30u) << "the pointer's arrow was not told from the desktop";
    x11_harness::Environment environment = desktop_.Environment();
    if (through_xwayland_) environment.Unset("WAYLAND_DISPLAY");
    saver_ = std::make_unique<ChildProcess>(std::vector<std::string>{GREETING_BINARY, "--saver"}, environment.Entries());
    ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, CoversBothMonitors))
        << "the screensaver never covered both monitors, top bar included; " << HowItIs(*saver_);
    EXPECT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return !PointerDrawn(desktop_.ScreenshotWithPointer(), pointer); }))
        << "the pointer shows over the screensaver";
    ASSERT_FALSE(saver_->WaitForExit(kSettle)) << "the screensaver ended by itself; " << HowItIs(*saver_);
  }

  void ExpectANudgeGoesOnAndAMoveEndsItWithZero() {
    desktop_.MovePointer({kMiddle.x + 2, kMiddle.y});
    ASSERT_FALSE(saver_->WaitForExit(kSettle)) << "a nudge of 2 pixels ended the screensaver";
    desktop_.MovePointer({kMiddle.x + 2, kMiddle.y + 5});
    EXPECT_TRUE(EndsWithStatus(*saver_, 0)) << saver_->StandardError();
  }

  GnomeDesktop desktop_{kWidth, kHeight, {.monitors = kMonitors}};
  std::unique_ptr<ChildProcess> saver_;

 private:
  bool through_xwayland_;
};

TEST_F(GnomeSaver, ANudgeOfTwoPixelsGoesOnAMoveBeyondFourEndsItWithZero) { ExpectANudgeGoesOnAndAMoveEndsItWithZero(); }

// Through Xwayland, above an X window that has the keyboard and hears the keys typed into it, as an
// editor does; it lies off the pointer's place. The covering judged as the screensaver starts takes
// in the edge where the monitors meet, where Mutter's shadow round a 24-bit window would fall.
class GnomeX11Saver : public GnomeSaver {
 protected:
  GnomeX11Saver() : GnomeSaver(true) {}

  void SetUp() override {
    ASSERT_EQ(LetThisUserIntoX([](std::vector<std::string> command) { return command; }, desktop_.Environment()),
              std::nullopt);
    x_ = std::make_unique<x11_harness::XConnection>(desktop_.x_display());
    below_ = std::make_unique<x11_harness::PlainWindow>(*x_, x11_harness::Rect{40, 80, 200, 150},
                                                        x11_harness::Rgb{0, 255, 0}, std::nullopt,
                                                        x11_harness::kKeysAndFocus);
    ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
      x11_harness::FocusAndListenForKeys(*x_, below_->id());
      desktop_.TapKey(KEY_B);
      return x11_harness::PollUntil(kSettle, [&] { return x11_harness::KeyPressesHeard(*x_, below_->id()) > 0; });
    })) << "the window beneath hears no key before the screensaver";
    GnomeSaver::SetUp();
  }

  std::unique_ptr<x11_harness::XConnection> x_;
  std::unique_ptr<x11_harness::PlainWindow> below_;
};

// Xwayland knows where the pointer is only once the shell gives it the pointer over the
// screensaver's windows; a nudge is measured from there, not from the place it knew before.
TEST_F(GnomeX11Saver, ANudgeOfTwoPixelsGoesOnAMoveBeyondFourEndsItWithZero) { ExpectANudgeGoesOnAndAMoveEndsItWithZero(); }

TEST_F(GnomeX11Saver, AClickEndsItWithZero) {
  desktop_.Click();
  EXPECT_TRUE(EndsWithStatus(*saver_, 0)) << saver_->StandardError();
}

TEST_F(GnomeX11Saver, AKeyReachesNoWindowBeneath) {
  desktop_.TapKey(KEY_A);
  saver_->WaitForExit(kSettle);
  EXPECT_EQ(x11_harness::KeyPressesHeard(*x_, below_->id()), 0) << "the window beneath the screensaver heard a key";
}

// What the user or GNOME does over the screensaver. It returns what must stay until the
// screensaver has ended, where something must: the other program and its window.
struct Ending {
  const char* name;
  std::function<std::shared_ptr<const void>(GnomeDesktop& desktop)> act;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class GnomeSaverEndedBy : public GnomeSaver, public testing::WithParamInterface<Ending> {};

TEST_P(GnomeSaverEndedBy, WithZero) {
  const std::shared_ptr<const void> standing = GetParam().act(desktop_);
  EXPECT_TRUE(EndsWithStatus(*saver_, 0)) << saver_->StandardError();
}

INSTANTIATE_TEST_SUITE_P(
    Gnome, GnomeSaverEndedBy,
    testing::Values(Ending{"AKey",
                           [](GnomeDesktop& desktop) {
                             desktop.TapKey(KEY_A);
                             return std::shared_ptr<const void>();
                           }},
                    Ending{"AClick",
                           [](GnomeDesktop& desktop) {
                             desktop.Click();
                             return std::shared_ptr<const void>();
                           }},
                    Ending{"TheSuperKeyOpeningTheOverview",
                           [](GnomeDesktop& desktop) {
                             desktop.TapKey(KEY_LEFTMETA);
                             return std::shared_ptr<const void>();
                           }},
                    Ending{"TheOverviewOpeningWithNoInput",
                           [](GnomeDesktop& desktop) {
                             desktop.SetOverviewActive(true);
                             return std::shared_ptr<const void>();
                           }},
                    // GNOME maps a new window above the full-screen ones and focuses it.
                    Ending{"AWaylandWindowMappingAbove",
                           [](GnomeDesktop& desktop) {
                             return std::make_shared<const TestClient>(TestClient::Kind::kWindow, desktop.Environment());
                           }},
                    Ending{"AnXWindowMappingAbove",
                           [](GnomeDesktop& desktop) {
                             return std::make_shared<const ChildProcess>(
                                 std::vector<std::string>{"xmessage", "over the screensaver"},
                                 desktop.Environment().Entries());
                           }}),
    testing::PrintToStringParamName());

}  // namespace
