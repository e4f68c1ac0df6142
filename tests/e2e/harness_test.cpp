// The Wayland harness itself, on the desktops the greeting's Wayland tests run on: the tests' panel
// and window show where and as they should, and the tests' pointer reaches a window at the very
// pixel it is aimed at, through wlroots' virtual pointer on sway and KWin's fake input on KWin. A
// fault here would make every test built on them fail, or pass, for the wrong reason.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "greeting_session.h"
#include "layer_desktops.h"
#include "sway_desktop.h"
#include "wayland/pointer.h"
#include "wayland/test_client.h"
#include "x11/pixel_search.h"

using namespace std::chrono_literals;
using wayland_harness::TestClient;
using x11_harness::Point;
using x11_harness::Rect;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr x11_harness::Rgb kPanelRed{255, 0, 0}, kWindowGreen{0, 255, 0};
// A report of input the window has been given comes within a round trip or two.
constexpr auto kReportTimeout = 5s;

// "pressed X Y" → X, Y.
Point PlaceIn(const std::string& report) {
  std::istringstream words(report);
  std::string what;
  Point place{-1, -1};
  words >> what >> place.x >> place.y;
  return place;
}

// A desktop with the panel and then the window on it.
class HarnessOn : public testing::TestWithParam<LayerDesktop> {
 protected:
  std::string Report(std::string_view start) {
    return window_.WaitForLine(start, kReportTimeout).value_or("no '" + std::string(start) + "' line");
  }

  // Where the window's top left corner lies on the output, found by a click on the output's middle:
  // sway and KWin both place a new window of its size in the middle of the room the panel leaves.
  Point WindowOrigin() {
    pointer_.Click({kWidth / 2, kHeight / 2});
    const auto pressed = window_.WaitForLine("pressed ", kReportTimeout);
    if (!pressed) return {-1, -1};
    const Point on_window = PlaceIn(*pressed);
    EXPECT_EQ(Report("released "), "released " + std::to_string(on_window.x) + " " + std::to_string(on_window.y));
    return {kWidth / 2 - on_window.x, kHeight / 2 - on_window.y};
  }

  std::unique_ptr<WaylandDesktop> desktop_ = GetParam().start();
  TestClient panel_{TestClient::Kind::kPanel, desktop_->Environment()};
  TestClient window_{TestClient::Kind::kWindow, desktop_->Environment()};
  wayland_harness::Pointer pointer_{desktop_->Environment()};
};

TEST_P(HarnessOn, PointerReachesTheWindowWhereAimed) {
  const Point origin = WindowOrigin();
  ASSERT_GE(origin.y, TestClient::kPanelHeight) << "the window is not below the panel, or took no click";
  const auto at = [&](int x, int y) { return Point{origin.x + x, origin.y + y}; };

  // Its corners, to the pixel.
  for (const Point corner : {Point{0, 0}, Point{TestClient::kWindowWidth - 1, TestClient::kWindowHeight - 1}}) {
    pointer_.Click(at(corner.x, corner.y));
    const std::string place = " " + std::to_string(corner.x) + " " + std::to_string(corner.y);
    EXPECT_EQ(Report("pressed "), "pressed" + place);
    EXPECT_EQ(Report("released "), "released" + place);
  }

  // A nudge, a press, a drag and a release, each a call of its own, as a test of a drag makes them.
  pointer_.MoveTo(at(100, 100));
  pointer_.MoveBy(2, 0);
  pointer_.Press();
  EXPECT_EQ(Report("pressed "), "pressed 102 100");
  pointer_.MoveBy(5, -3);
  pointer_.Release();
  EXPECT_EQ(Report("released "), "released 107 97");

  // Down is positive, one click 15 units.
  pointer_.Wheel(2);
  EXPECT_EQ(Report("wheel "), "wheel 30");
  pointer_.Wheel(-1);
  EXPECT_EQ(Report("wheel "), "wheel -15");
  EXPECT_FALSE(window_.process().WaitForExit(0ms)) << window_.process().StandardError();
}

INSTANTIATE_TEST_SUITE_P(Desktops, HarnessOn, testing::ValuesIn(LayerDesktops(kWidth, kHeight)),
                         LayerDesktopName);

// On sway, which shows its output: the panel is a red strip across the top, 30 pixels tall; the
// window a green box of its own size below it, just where the pointer finds it.
TEST(HarnessOnSway, PanelAndWindowShowWherePointedAt) {
  const SwayDesktop desktop(kWidth, kHeight);
  TestClient panel(TestClient::Kind::kPanel, desktop.Environment());
  TestClient window(TestClient::Kind::kWindow, desktop.Environment());
  const auto shot = desktop.WaitForScreenshot(kDrawTimeout, [](const x11_harness::Image& image) {
    return x11_harness::FindPixel(image, image.bounds(), x11_harness::Near(kWindowGreen, 0)).has_value();
  });
  ASSERT_TRUE(shot) << "the window never showed";

  const Rect strip{0, 0, kWidth, TestClient::kPanelHeight};
  EXPECT_EQ(x11_harness::CountPixels(*shot, strip, x11_harness::Near(kPanelRed, 0)), kWidth * strip.height)
      << "the panel does not fill the top strip";
  EXPECT_EQ(x11_harness::CountPixels(*shot, {0, strip.height, kWidth, kHeight - strip.height}, x11_harness::Near(kPanelRed, 0)), 0)
      << "the panel reaches below its strip";

  const auto box = x11_harness::BoundingBox(*shot, shot->bounds(), x11_harness::Near(kWindowGreen, 0));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->width, TestClient::kWindowWidth);
  EXPECT_EQ(box->height, TestClient::kWindowHeight);
  EXPECT_EQ(x11_harness::CountPixels(*shot, *box, x11_harness::Near(kWindowGreen, 0)), box->width * box->height)
      << "something covers part of the window at " << *box;
  EXPECT_GE(box->top, strip.bottom()) << "the window lies under the panel";

  wayland_harness::Pointer pointer(desktop.Environment());
  pointer.Click({box->left + 1, box->top + 2});
  EXPECT_EQ(window.WaitForLine("pressed ", kReportTimeout), "pressed 1 2")
      << "the pointer's places are not the screenshot's pixels";
}

}  // namespace
