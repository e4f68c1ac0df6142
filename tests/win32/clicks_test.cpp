#include <gtest/gtest.h>

#include <utility>

#include "room_scene.h"

namespace {

// The flags of a press and of a release.
std::pair<DWORD, DWORD> ToFlags(ClickButton button) {
  switch (button) {
    case ClickButton::kRight: return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
    case ClickButton::kMiddle: return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
    case ClickButton::kLeft: break;
  }
  return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
}

// The input goes in as a person's would, so Windows itself finds the window under the pointer; an
// item that passed the press on to the window would end the program here.
class Click : public testing::TestWithParam<ClickCase> {};

TEST_P(Click, OnlyALeftClickOnTheBareBackgroundEndsTheProgram) {
  const ClickCase& c = GetParam();
  RoomScene scene;
  scene.window.Show();
  const auto point = [&](ClickTarget target) {
    const auto centre = [&](std::size_t item) {
      const RECT box = scene.BoxOf(item);
      return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    };
    switch (target) {
      case ClickTarget::kClock: return POINT{centre(kClock).x + 20, centre(kClock).y};
      case ClickTarget::kGreeting: return centre(kGreeting);
      case ClickTarget::kCrawler: return centre(kCrawler);
      case ClickTarget::kSnowWord: return centre(kFirstSnowWord + 2);
      case ClickTarget::kBackground: break;
    }
    return POINT{scene.window.Width() - 3, scene.window.Height() - 3};
  };
  const auto send = [&](ClickTarget target, DWORD flags) {
    POINT at = point(target);
    ClientToScreen(scene.window.handle(), &at);
    SetCursorPos(at.x, at.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
  };
  const auto [press, release] = ToFlags(c.button);
  send(c.press_on, press);
  send(c.release_on, release);
  EXPECT_EQ(scene.RunFor(300), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Click, testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
