#include <gtest/gtest.h>

#include <array>

#include "display/win32/text.h"
#include "room_scene.h"

namespace {

TEST(GreetingWindow, CreatesTheItemsBottomToTopBeforeStartUpPlacesTheGreeting) {
  RoomScene scene;
  std::vector<std::string> captions;
  for (HWND item : scene.Items()) captions.push_back(ToUtf8(TextOf(item)));
  std::vector<std::string> expected;
  for (const ItemLayout& item : kItems) expected.emplace_back(item.caption);
  expected[kClock] = "13:05:07";  // start-up has read the clock
  EXPECT_EQ(captions, expected);
  // The pinned counter's first two draws are 198 of 1000 and 507 of 700.
  const RECT greeting = scene.BoxOf(kGreeting);
  EXPECT_EQ(greeting.left, 198);
  EXPECT_EQ(greeting.top, 507);
  EXPECT_FALSE(IsWindowVisible(scene.window.handle()));
}

// The crawler starts on the clock and stacks above it, so Windows finds the crawler there.
TEST(GreetingWindow, LaterItemsCoverEarlierOnes) {
  RoomScene scene;
  EXPECT_EQ(ChildWindowFromPointEx(scene.window.handle(), {2, 2}, CWP_SKIPINVISIBLE), scene.Item(kCrawler));
  const RECT greeting = scene.BoxOf(kGreeting);
  SetWindowPos(scene.Item(kFirstSnowWord), nullptr, greeting.left, greeting.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(ChildWindowFromPointEx(scene.window.handle(), {greeting.left + 3, greeting.top + 3}, CWP_SKIPINVISIBLE),
            scene.Item(kFirstSnowWord));
}

// Creation stops at the timers, before start-up reads the clock.
TEST(GreetingWindow, ATimerOfNoIntervalFailsCreation) {
  const std::array<TimerLayout, 2> timers{{kTimers[0], {0, &Scene::FastTick}}};
  TestClock clock;
  RandomSource random(clock);
  try {
    GreetingWindow window(clock, random, timers);
    FAIL() << "the window was created";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Not enough timers available");
  }
  EXPECT_EQ(clock.reads, 0);
}

TEST(GreetingWindow, ShowsBorderlessOnTopOverTheWholeMonitor) {
  RoomScene scene;
  scene.window.Show();
  ExpectBorderlessOnTopOver(scene.window, MonitorOf(scene.window.handle()));
  EXPECT_EQ(ToUtf8(TextOf(scene.window.handle())), kWindow.title);
}

TEST(GreetingWindow, TimersDriveTheHandlers) {
  RoomScene scene;
  scene.window.Show();
  const RECT snow = scene.BoxOf(kFirstSnowWord + 1);
  EXPECT_EQ(scene.RunFor(300), kStillRunning);
  const RECT crawler = scene.BoxOf(kCrawler);
  EXPECT_GT(crawler.left, 5);
  EXPECT_EQ(crawler.top, 0);
  EXPECT_GT(scene.BoxOf(kFirstSnowWord + 1).top, snow.top);
  EXPECT_GT(scene.clock.reads, 5);
}

// The box shows the error and the loop goes on: a click on the background still ends it. Later
// failures reuse the open box rather than stacking more.
TEST(GreetingWindow, AnErrorInAHandlerIsShownWhileTheLoopGoesOn) {
  RoomScene scene;
  scene.clock.fail_from_read = 3;  // from the second fast tick on
  scene.window.Show();
  EXPECT_EQ(scene.RunFor(300), kStillRunning);
  std::vector<HWND> boxes;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        if (GetWindow(window, GW_OWNER) != nullptr && IsWindowVisible(window))
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  ASSERT_EQ(boxes.size(), 1u);
  std::wstring shown;
  for (HWND part = GetWindow(boxes[0], GW_CHILD); part != nullptr; part = GetWindow(part, GW_HWNDNEXT))
    shown += TextOf(part) + L"|";
  EXPECT_NE(shown.find(L"the clock broke"), std::wstring::npos) << ToUtf8(shown);
  EXPECT_GT(scene.clock.reads, 5) << "the fast tick stopped";
  SendMessageW(scene.window.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1000, 700));
  SendMessageW(scene.window.handle(), WM_LBUTTONUP, 0, MAKELPARAM(1000, 700));
  EXPECT_EQ(scene.RunFor(300), 0);
}

// Wine does not tell of a monitor that changed size, so the message comes from the test here.
TEST(GreetingWindow, CoversTheMonitorAgainWhenTheDisplayChanges) {
  RoomScene scene;
  scene.window.Show();
  SetWindowPos(scene.window.handle(), nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(scene.window.handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(300, 200));
  const RECT monitor = MonitorOf(scene.window.handle());
  EXPECT_EQ(scene.window.Width(), WidthOf(monitor));
  EXPECT_EQ(scene.window.Height(), HeightOf(monitor));
}

// On a monitor of twice the density the text doubles and the items keep their places.
TEST(GreetingWindow, ItemsFollowAChangeOfDensity) {
  RoomScene scene;
  scene.window.Show();
  const RECT before = scene.BoxOf(kGreeting);
  RECT suggested;
  GetWindowRect(scene.window.handle(), &suggested);
  SendMessageW(scene.window.handle(), WM_DPICHANGED, MAKEWPARAM(2 * kLayoutDpi, 2 * kLayoutDpi),
               reinterpret_cast<LPARAM>(&suggested));
  const RECT after = scene.BoxOf(kGreeting);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_NEAR(HeightOf(after), 2 * HeightOf(before), 3);
  EXPECT_NEAR(WidthOf(after), 2 * WidthOf(before), WidthOf(before) / 10);
}

}  // namespace
