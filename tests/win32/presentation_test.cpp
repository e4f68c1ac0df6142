// The same window and scene shown as a screen saver over every monitor, and as a preview inside a
// window of someone else's, as the screen saver settings dialog shows it.
#include <gtest/gtest.h>

#include <functional>

#include "room_scene.h"

namespace {

RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void SendMouse(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

TEST(ScreenSaver, CoversEveryMonitorBorderlessOnTop) {
  RoomScene scene(Presentation{Presentation::kScreenSaver});
  scene.window.Show();
  ExpectBorderlessOnTopOver(scene.window, VirtualScreen());
  EXPECT_EQ(scene.RunFor(300), kStillRunning) << "it ended by itself";
  EXPECT_GT(scene.BoxOf(kCrawler).left, 5) << "the scene does not run";
}

// Lets the input that tests before left behind, such as the pointer's last warp, come in and go.
void SettleInput() {
  const DWORD until = GetTickCount() + 100;
  for (DWORD now = GetTickCount(); now < until; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now, QS_ALLINPUT);
    for (MSG late; PeekMessageW(&late, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&late);
  }
}

struct InputCase {
  const char* name;
  // Acts on the running screen saver, with the pointer resting in the middle of the screen.
  std::function<void(RoomScene&)> act;
  int status;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class ScreenSaverInputs : public testing::TestWithParam<InputCase> {};

// The pointer rests where the window appears, so Windows reports a move there first: that move, and
// a small one after it, leave the screen saver running.
TEST_P(ScreenSaverInputs, EndItAsEveryScreenSaverEnds) {
  const RECT screen = VirtualScreen();
  SetCursorPos((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
  SettleInput();
  RoomScene scene(Presentation{Presentation::kScreenSaver});
  scene.window.Show();
  ASSERT_EQ(scene.RunFor(200), kStillRunning) << "its appearance under the pointer ended it";
  GetParam().act(scene);
  EXPECT_EQ(scene.RunFor(300), GetParam().status);
}

void MoveBy(int dx, int dy) {
  POINT at;
  GetCursorPos(&at);
  SetCursorPos(at.x + dx, at.y + dy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenSaverInputs,
    testing::Values(
        InputCase{"Key", [](RoomScene&) { SendKey(VK_SPACE, 0), SendKey(VK_SPACE, KEYEVENTF_KEYUP); }, 0},
        InputCase{"RightButton", [](RoomScene&) { SendMouse(MOUSEEVENTF_RIGHTDOWN), SendMouse(MOUSEEVENTF_RIGHTUP); }, 0},
        // An item keeps clicks to itself in the greeting; here they end it as well.
        InputCase{"LeftButtonOnAnItem",
                  [](RoomScene& scene) {
                    RECT box = scene.BoxOf(kCrawler);
                    MapWindowPoints(scene.window.handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&box), 2);
                    SetCursorPos(box.left + 3, box.top + 3);
                    SendMouse(MOUSEEVENTF_LEFTDOWN), SendMouse(MOUSEEVENTF_LEFTUP);
                  },
                  0},
        InputCase{"FarMove", [](RoomScene&) { MoveBy(40, 0); }, 0},
        InputCase{"SmallMove", [](RoomScene&) { MoveBy(2, -2); }, kStillRunning},
        InputCase{"AnotherProgramActivated",
                  [](RoomScene& scene) { SendMessageW(scene.window.handle(), WM_ACTIVATEAPP, FALSE, 0); }, 0},
        InputCase{"ActivatedAgain",
                  [](RoomScene& scene) { SendMessageW(scene.window.handle(), WM_ACTIVATEAPP, TRUE, 0); },
                  kStillRunning}),
    testing::PrintToStringParamName());

// A window of the test's own, the size of the little monitor in the classic settings dialog.
class Preview : public testing::Test {
 protected:
  static constexpr int kWidth = 152, kHeight = 112;

  HWND parent() const { return parent_.get(); }
  void DestroyParent() { DestroyWindow(parent_.release()); }

 private:
  UniqueWindow parent_{CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 40, 30, kWidth, kHeight, nullptr,
                                       nullptr, nullptr, nullptr)};
};

TEST_F(Preview, FillsItsParentAndRunsTheSceneThere) {
  RoomScene scene(Presentation{Presentation::kPreview, parent()});
  scene.window.Show();
  const HWND window = scene.window.handle();
  EXPECT_EQ(GetParent(window), parent());
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(BoxIn(window, parent()).left, 0);
  EXPECT_EQ(BoxIn(window, parent()).top, 0);
  EXPECT_EQ(scene.window.Width(), kWidth);
  EXPECT_EQ(scene.window.Height(), kHeight);
  const RECT snow = scene.BoxOf(kFirstSnowWord + 1);
  EXPECT_EQ(scene.RunFor(300), kStillRunning);
  EXPECT_GT(scene.BoxOf(kCrawler).left, 5);
  EXPECT_EQ(scene.BoxOf(kCrawler).top, 0);
  EXPECT_NE(scene.BoxOf(kFirstSnowWord + 1).top, snow.top);
}

// The preview shows the whole scene in miniature: every item's box lies in the little monitor, at
// start-up and through the greeting's jumps and the first phrase, but for a snow word coming back in
// from above, as on any screen, which still lies between the side edges.
TEST_F(Preview, EveryItemsBoxLiesWithinThePreview) {
  RoomScene scene(Presentation{Presentation::kPreview, parent()});
  scene.window.Show();
  for (int look = 0; look <= 65; ++look) {
    for (std::size_t i = 0; i < kItemCount; ++i) {
      const RECT box = scene.BoxOf(i);
      const bool coming_in = i >= kFirstSnowWord && i < kCrawler;
      ASSERT_TRUE(box.left >= 0 && box.right <= kWidth && (box.top >= 0 || coming_in) && box.bottom <= kHeight)
          << kItems[i].name << " at " << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom
          << " after " << look * 100 << " ms";
    }
    ASSERT_EQ(scene.RunFor(100), kStillRunning);
  }
}

// Windows tells a child nothing when its parent changes size; the next tick finds out.
TEST_F(Preview, FollowsItsParentsSize) {
  RoomScene scene(Presentation{Presentation::kPreview, parent()});
  scene.window.Show();
  SetWindowPos(parent(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(scene.RunFor(100), kStillRunning);
  EXPECT_EQ(scene.window.Width(), 300);
  EXPECT_EQ(scene.window.Height(), 200);
}

// A click on the preview belongs to the settings dialog, and so does the pointer.
TEST_F(Preview, LeavesClicksAndThePointerAlone) {
  RoomScene scene(Presentation{Presentation::kPreview, parent()});
  scene.window.Show();
  const HWND window = scene.window.handle();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kWidth - 2, kHeight - 2));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(kWidth - 2, kHeight - 2));
  EXPECT_EQ(scene.RunFor(300), kStillRunning);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), nullptr) << "the preview hid the pointer";
}

// Destroying a window destroys its children: the preview ends with the dialog that held it.
TEST_F(Preview, EndsWhenItsParentGoes) {
  RoomScene scene(Presentation{Presentation::kPreview, parent()});
  scene.window.Show();
  EXPECT_EQ(scene.RunFor(100), kStillRunning);
  DestroyParent();
  EXPECT_EQ(scene.RunFor(300), 0);
}

// The window hears of its end by a message that comes after its parent has gone, as when the
// settings dialog in another process ends, and a timer may come due before it. The test stands for
// that by taking away the quit the message left: with its parent gone and a timer due, the loop
// ends with 0 and ticks no window that is gone, and a window that is gone has no size.
TEST_F(Preview, EndsWithoutATickOnceItsParentHasGone) {
  RoomScene scene(Presentation{Presentation::kPreview, parent()});
  scene.window.Show();
  EXPECT_EQ(scene.RunFor(100), kStillRunning);
  DestroyParent();
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the window's end asked for no quit";
  Sleep(50);  // five times the fast tick's period
  const int reads = scene.clock.reads;
  EXPECT_EQ(scene.RunFor(300), 0);
  EXPECT_EQ(scene.clock.reads, reads) << "the fast tick ran after the parent had gone";
  EXPECT_EQ(scene.window.Width(), 0);
  EXPECT_EQ(scene.window.Height(), 0);
}

}  // namespace
