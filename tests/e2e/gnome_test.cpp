// On GNOME Shell the plain greeting runs through Xwayland where no Qt platform is chosen, as a window
// the shell manages, and in its own Wayland room where Wayland is chosen, as a full-screen toplevel.
// Either way it covers the whole monitor, the shell's top bar too, hides the pointer, and ends with
// status 0 on a left click on the sky but not on one on the clock. The pointer is the shell's
// remote-desktop pointer, which reaches X and Wayland clients alike, and the shell's screenshots
// show it where the user would see it; its clicks reach a window where aimed, also where the shell
// started on one core.
#include <gtest/gtest.h>
#include <sched.h>

#include <memory>
#include <optional>
#include <ostream>

#include "background_click.h"
#include "gnome_desktop.h"
#include "items_on_screen.h"
#include "wayland/test_client.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::Image;
using x11_harness::Point;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Long enough for the greeting to have handled a click.
constexpr auto kNoEffectPeriod = 1s;

// The shell's screenshots show the pointer where it was moved, there only, and only when asked to.
TEST(GnomeHarness, ScreenshotsShowThePointerWhereItMoved) {
  GnomeDesktop desktop(kWidth, kHeight);
  // The first place is off the top bar, which is black.
  const Point tips[] = {{640, 360}, {200, 300}, {900, 500}};
  desktop.MovePointer(tips[0]);
  for (int move = 1; move < 3; ++move) {
    const Point tip = tips[move], before = tips[move - 1];
    desktop.MovePointer(tip);
    EXPECT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] {
      const Image shot = desktop.ScreenshotWithPointer();
      return PointerDrawnAt(shot, tip) && !PointerDrawnAt(shot, before);
    })) << "no pointer at " << tip << " alone";
    EXPECT_FALSE(PointerDrawnAt(desktop.Screenshot(), tip)) << "a pointer at " << tip << " where none was asked for";
  }
}

// The processes this thread starts while it stands run on the one core it runs on now, as on a
// machine whose other cores are busy.
class OnOneCore {
 public:
  OnOneCore() {
    sched_getaffinity(0, sizeof every_, &every_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OnOneCore() { sched_setaffinity(0, sizeof every_, &every_); }
  OnOneCore(const OnOneCore&) = delete;
  OnOneCore& operator=(const OnOneCore&) = delete;

 private:
  cpu_set_t every_;
};

struct Start {
  const char* name;
  bool one_core;  // whether the shell runs on one core alone
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class GnomeHarnessStarted : public testing::TestWithParam<Start> {};

// A click reaches the tests' window at the pixel aimed at. On one core the shell's start-up comes
// in steps far apart, and until its end a clear pane of the shell's own lies over every window and
// takes every click: the desktop is ready only once it has gone.
TEST_P(GnomeHarnessStarted, ClicksReachAWindowWhereAimed) {
  std::optional<GnomeDesktop> desktop;
  {
    std::optional<OnOneCore> one_core;
    if (GetParam().one_core) one_core.emplace();
    desktop.emplace(kWidth, kHeight);
  }
  TestClient window(TestClient::Kind::kWindow, desktop->Environment());
  const auto green = x11_harness::Near({0, 255, 0}, 0);
  // Whole once the shell's animation of its mapping has ended.
  const auto shot = desktop->WaitForScreenshot(kDrawTimeout, [&](const Image& image) {
    const auto box = x11_harness::BoundingBox(image, image.bounds(), green);
    return box && box->width == TestClient::kWindowWidth && box->height == TestClient::kWindowHeight;
  });
  ASSERT_TRUE(shot) << "the window never showed whole";
  const auto box = x11_harness::BoundingBox(*shot, shot->bounds(), green);
  desktop->MovePointer({box->left + 1, box->top + 2});
  desktop->Click();
  EXPECT_EQ(window.WaitForLine("pressed ", kCoverTimeout), "pressed 1 2") << "the click did not reach the window";
}

INSTANTIATE_TEST_SUITE_P(Cores, GnomeHarnessStarted,
                         testing::Values(Start{"OnEveryCore", false}, Start{"OnOneCore", true}),
                         testing::PrintToStringParamName());

struct Room {
  const char* name;
  const char* platform;  // QT_QPA_PLATFORM, or nullptr where the greeting chooses
  bool wayland;          // whether it runs in its own Wayland room rather than through Xwayland
};

void PrintTo(const Room& room, std::ostream* out) { *out << room.name; }

class OnGnome : public testing::TestWithParam<Room> {};

TEST_P(OnGnome, CoversTheMonitorHidesThePointerAndEndsOnASkyClickOnly) {
  GnomeDesktop desktop(kWidth, kHeight);
  const x11_harness::ScreenLook look = [&] { return desktop.Screenshot(); };
  constexpr Point kMiddle{kWidth / 2, kHeight / 2};
  desktop.MovePointer(kMiddle);
  ASSERT_TRUE(x11_harness::PollUntil(kDrawTimeout, [&] { return PointerDrawnAt(desktop.ScreenshotWithPointer(), kMiddle); }))
      << "the pointer is not shown over the desktop";

  x11_harness::Environment environment = desktop.Environment();
  if (GetParam().platform) environment.Set("QT_QPA_PLATFORM", GetParam().platform);
  x11_harness::ChildProcess greeting({GREETING_BINARY}, environment.Entries());
  const auto covered = desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOverEdgeToEdge);
  ASSERT_TRUE(covered) << "the greeting never covered the monitor, top bar included: " << greeting.StandardError();
  EXPECT_EQ(InTheWaylandRoom(greeting.pid()), GetParam().wayland);
  EXPECT_EQ(OnQtsX11Platform(greeting.pid()), !GetParam().wayland);

  const Point sky = WaitForBackgroundPoint(look);
  desktop.MovePointer(sky);
  EXPECT_TRUE(x11_harness::PollUntil(kCoverTimeout, [&] { return !PointerDrawnAt(desktop.ScreenshotWithPointer(), sky); }))
      << "the pointer shows over the greeting";

  const auto clock = x11_harness::FindPixel(desktop.Screenshot(), kClockCorner, IsClockInk);
  ASSERT_TRUE(clock) << "no clock to click on";
  desktop.MovePointer(*clock);
  desktop.Click();
  EXPECT_FALSE(greeting.WaitForExit(kNoEffectPeriod)) << "a click on the clock ended the greeting";

  desktop.MovePointer(WaitForBackgroundPoint(look));
  desktop.Click();
  ExpectEndsWithStatusZero(greeting, "a left click on the sky did not end the greeting");
}

INSTANTIATE_TEST_SUITE_P(Rooms, OnGnome,
                         testing::Values(Room{"ThroughXwayland", nullptr, false}, Room{"InItsWaylandRoom", "wayland", true}),
                         testing::PrintToStringParamName());

}  // namespace
