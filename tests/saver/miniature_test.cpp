// A preview, a host's window smaller than its monitor, shows the whole scene in miniature: at the
// size of MATE's preferences dialog's preview every item stays inside and the greeting reads; a
// host's window the size of its monitor, as xscreensaver's, shows the scene at full size as ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "greeting_session.h"
#include "host_view.h"
#include "items_on_screen.h"
#include "temp_dir.h"
#include "x11/client_windows.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"
#include "x11/xvfb_server.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Rect;
using x11_harness::XWindow;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// The preview in MATE's screensaver preferences.
constexpr Rect kMatePreview{150, 200, 480, 300};
constexpr x11_harness::Rgb kHostColour{120, 0, 0};
class Miniature : public testing::Test {
 protected:
  x11_harness::ChildProcess StartGreeting() {
    return StartHostedGreeting(server_.display_name(), {"--window-id", Hex(host_.id())}, std::nullopt);
  }

  x11_harness::XvfbServer server_{kScreen.width, kScreen.height};
  x11_harness::XConnection x_{server_.display_name()};
  x11_harness::PlainWindow host_{x_, kMatePreview, kHostColour};
};

// Through two of the greeting's jumps and the first phrase: every box lies in the preview, but for a
// snow word coming back in from above, as on any screen, which still lies between the side edges.
TEST_F(Miniature, EveryItemsBoxLiesWithinThePreview) {
  auto greeting = StartGreeting();
  const std::vector<XWindow> items = WaitForItemWindows(x_, greeting.pid());
  ASSERT_EQ(items.size(), kItemWindows) << "the items never showed: " << greeting.StandardError();
  const Rect preview{0, 0, kMatePreview.width, kMatePreview.height};
  std::set<std::pair<int, int>> greeting_places;
  const auto until = std::chrono::steady_clock::now() + 7s;
  int looks = 0;
  while (std::chrono::steady_clock::now() < until) {
    const auto boxes = BoxesIn(x_, items, kMatePreview);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      ASSERT_TRUE(boxes[i]) << "item window " << i << " went";
      Rect box = *boxes[i];
      const bool coming_in = i >= kFirstSnowWindow && i < kCrawlerWindow && box.top < 0;
      if (coming_in) box = {box.left, 0, box.width, std::max(0, box.bottom())};
      ASSERT_TRUE(preview.Contains(box)) << "item window " << i << " at " << *boxes[i] << ", look " << looks;
    }
    greeting_places.insert({boxes[kGreetingWindow]->left, boxes[kGreetingWindow]->top});
    ++looks;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_GE(greeting_places.size(), 3u) << "the greeting did not jump twice";
  EXPECT_FALSE(greeting.WaitForExit(0ms)) << greeting.StandardError();
}

// Enlarged four times with the nearest pixel, as tesseract reads text best at 30 pixels or more.
std::string AsEnlargedPpm(const Image& image, int factor) {
  std::string ppm = "P6\n" + std::to_string(image.width() * factor) + " " + std::to_string(image.height() * factor) +
                    "\n255\n";
  for (int y = 0; y < image.height() * factor; ++y)
    for (int x = 0; x < image.width() * factor; ++x) {
      const x11_harness::Rgb pixel = image.At(x / factor, y / factor);
      ppm += {static_cast<char>(pixel.red), static_cast<char>(pixel.green), static_cast<char>(pixel.blue)};
    }
  return ppm;
}

// What tesseract reads in `image`, Russian and English.
std::string ReadText(const Image& image) {
  const TempDir dir;
  const std::string path = (dir.path() / "greeting.ppm").string();
  std::ofstream(path, std::ios::binary) << AsEnlargedPpm(image, 4);
  const std::unique_ptr<FILE, decltype(&pclose)> tesseract(
      popen(("tesseract - - -l rus+eng 2>/dev/null < " + path).c_str(), "r"), &pclose);
  std::string text;
  char buffer[256];
  while (tesseract && std::fgets(buffer, sizeof buffer, tesseract.get()) != nullptr) text += buffer;
  return text;
}

// The greeting's box, taken when no other item lies over it and it has not moved while shot.
TEST_F(Miniature, TheGreetingReadsInThePreview) {
  auto greeting = StartGreeting();
  const std::vector<XWindow> items = WaitForItemWindows(x_, greeting.pid());
  ASSERT_EQ(items.size(), kItemWindows) << "the items never showed: " << greeting.StandardError();
  std::optional<Image> shot;
  std::optional<Rect> box, last_seen;
  x11_harness::PollUntil(10s, [&] {
    const auto before = BoxesIn(x_, items, {0, 0, 0, 0});
    if (!before[kGreetingWindow]) return false;
    last_seen = before[kGreetingWindow];
    if (!kMatePreview.Contains(*last_seen)) return false;
    for (std::size_t i = 1; i < before.size(); ++i)
      if (!before[i] || before[i]->Intersects(*before[kGreetingWindow])) return false;
    shot = TakeScreenshot(x_, *before[kGreetingWindow]);
    const auto after = BoxesIn(x_, items, {0, 0, 0, 0});
    for (std::size_t i = 0; i < after.size(); ++i)
      if (!after[i] || (i > 0 && after[i]->Intersects(*before[kGreetingWindow]))) return false;
    if (!(*after[kGreetingWindow] == *before[kGreetingWindow])) return false;
    box = before[kGreetingWindow];
    return true;
  });
  ASSERT_TRUE(box) << "the greeting was never alone inside the preview for a moment; last seen at "
                   << last_seen.value_or(Rect{});
  const std::string text = ReadText(*shot);
  EXPECT_NE(text.find("Новым Годом"), std::string::npos) << "tesseract read \"" << text << "\" in " << *box;
}

// xscreensaver gives each monitor a window of the monitor's size: the scene there is the one the
// greeting shows in its own window, item for item the same size.
TEST(FullMonitorHost, ShowsTheSceneAtFullSize) {
  x11_harness::XvfbServer server(kScreen.width, kScreen.height);
  x11_harness::XConnection x(server.display_name());
  std::vector<Rect> own, hosted;
  const Rect screen{0, 0, kScreen.width, kScreen.height};
  {
    auto greeting = StartHostedGreeting(server.display_name(), {}, std::nullopt);
    const std::vector<XWindow> items = WaitForItemWindows(x, greeting.pid());
    ASSERT_EQ(items.size(), kItemWindows) << "the greeting's items never showed: " << greeting.StandardError();
    for (const auto& box : BoxesIn(x, items, screen)) own.push_back(box.value_or(Rect{}));
  }
  const x11_harness::PlainWindow host(x, screen, kHostColour);
  auto greeting = StartHostedGreeting(server.display_name(), {"--window-id", Hex(host.id())}, std::nullopt);
  const std::vector<XWindow> items = WaitForItemWindows(x, greeting.pid());
  ASSERT_EQ(items.size(), kItemWindows) << "the items never showed in the host's window: " << greeting.StandardError();
  for (const auto& box : BoxesIn(x, items, screen)) hosted.push_back(box.value_or(Rect{}));
  for (std::size_t i = 0; i < kItemWindows; ++i) {
    EXPECT_EQ(hosted[i].width, own[i].width) << "item window " << i;
    EXPECT_EQ(hosted[i].height, own[i].height) << "item window " << i;
  }
  // The clock stands in the corner in both.
  EXPECT_EQ(hosted[2].left, 0);
  EXPECT_EQ(hosted[2].top, 0);
}

}  // namespace
