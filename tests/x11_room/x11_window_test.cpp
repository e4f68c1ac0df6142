#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cstdlib>
#include <map>

#include "room_support.h"
#include "display/qt/caption_box.h"
#include "display/qt/look.h"
#include "display/x11/x11_screen.h"
#include "scene/phrase_table.h"
#include "x11/fake_input.h"
#include "x11/window_geometry.h"
#include "x11_scene.h"

namespace {

using x11_harness::WindowGeometry;

// The test's own view of the server, from outside the room, as another client sees it.
struct Outside {
  x11_harness::XConnection x{qEnvironmentVariable("DISPLAY").toStdString()};

  std::optional<WindowGeometry> GeometryOf(xcb_window_t window) { return x11_harness::GeometryOf(x, window); }
};

WindowGeometry AsGeometry(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height(), 0}; }

TEST(X11Window, ShowsOneWindowPerItemInsideItsOwnBottomToTopOverTheScreen) {
  X11Scene scene;
  scene.window.Show();
  WaitForServer();
  Outside outside;
  std::vector<x11_harness::XWindow> items;
  for (std::size_t i = 0; i < kItemCount; ++i) items.push_back(scene.Item(i)->id());
  EXPECT_EQ(x11_harness::ChildrenOf(outside.x, scene.window.id()), items);
  EXPECT_EQ(outside.GeometryOf(scene.window.id()), AsGeometry({{0, 0}, kTestScreen}));
  EXPECT_EQ(scene.window.Width(), kTestScreen.width());
  // Start-up has run: the greeting stands at draws 198 of 1000 and 507 of 700.
  EXPECT_EQ(outside.GeometryOf(scene.Item(kGreeting)->id())->x, 198);
  EXPECT_EQ(outside.GeometryOf(scene.Item(kGreeting)->id())->y, 507);
}

// A longer caption grows the item's window where the item stands now, not where it was shown.
TEST(X11Window, ANewCaptionResizesTheItemWhereItStands) {
  X11Scene scene;
  scene.window.Show();
  X11Item& phrase = *scene.Item(kPhrase);
  phrase.SetLeft(40);
  phrase.SetTop(300);
  const QString text = QString::fromUtf8(kPhrases[15]);
  phrase.SetCaption(text.toStdString());
  WaitForServer();
  const QRect expected({40, 300}, CaptionBox(QFontMetrics(ToQFont(kItems[kPhrase].font)), text));
  EXPECT_EQ(Outside().GeometryOf(phrase.id()), AsGeometry(expected));
  EXPECT_EQ(phrase.size(), expected.size());
  EXPECT_EQ(phrase.Left(), 40);
  EXPECT_EQ(phrase.Top(), 300);
}

// Counts what the X server sends the room's connection, by kind.
class ServerEvents final : public QAbstractNativeEventFilter {
 public:
  ServerEvents() { QCoreApplication::instance()->installNativeEventFilter(this); }
  ~ServerEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t") ++by_kind[static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f];
    return false;
  }

  int Total() const {
    int total = 0;
    for (const auto& [kind, count] : by_kind) total += count;
    return total;
  }

  std::map<int, int> by_kind;
};

// The server moves the items and repaints what they uncover by itself. A room that still heard of
// each move and each uncovered strip would wake several times a tick, seven hundred times a second.
TEST(X11Window, HearsNothingFromTheServerWhileTheItemsMove) {
  X11Scene scene;
  scene.window.Show();
  Outside outside;
  // Out of every moving item's way: snow keeps 100 pixels from the right edge.
  x11_harness::MovePointer(outside.x, {kTestScreen.width() - 1, kTestScreen.height() - 1});
  RunLoopFor(300);
  const int crawler_before = scene.Item(kCrawler)->Left();
  ServerEvents events;
  RunLoopFor(1000);
  EXPECT_GT(scene.Item(kCrawler)->Left(), crawler_before + 50) << "the items hardly moved";
  EXPECT_LT(events.Total(), 10) << "events by kind: " << testing::PrintToString(events.by_kind);
}

// Xvfb has no DPMS, so the room never asks it: xcb closes a connection that sends a request of an
// extension the server lacks, and the greeting would end with it.
TEST(X11Window, RunsOnWhereTheServerHasNoDpms) {
  X11Scene scene;
  scene.window.Show();
  RunLoopFor(100);
  const int crawler_before = scene.Item(kCrawler)->Left();
  RunLoopFor(1500);  // past the first second, when the monitors' power would first be asked
  EXPECT_EQ(xcb_connection_has_error(X11Connection()), 0);
  EXPECT_GT(scene.Item(kCrawler)->Left(), crawler_before + 50) << "the items hardly moved";
}

x11_harness::Button AsButton(ClickButton button) {
  switch (button) {
    case ClickButton::kRight: return x11_harness::Button::kRight;
    case ClickButton::kMiddle: return x11_harness::Button::kMiddle;
    case ClickButton::kLeft: break;
  }
  return x11_harness::Button::kLeft;
}

// Real input through the server: the server itself finds the window under the pointer, so an item
// whose window let a press through to the greeting's would end the program here.
class ClickThroughTheServer : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickThroughTheServer, OnlyALeftClickOnTheBareBackgroundEndsTheProgram) {
  const ClickCase& c = GetParam();
  X11Scene scene;
  scene.window.Show();
  RunLoopFor(100);
  Outside outside;
  const auto point = [&](ClickTarget target) {
    const auto centre = [&](std::size_t item, int right = 0) {
      const QSize box = scene.Item(item)->size();
      return x11_harness::Point{scene.Item(item)->Left() + box.width() / 2 + right,
                                scene.Item(item)->Top() + box.height() / 2};
    };
    switch (target) {
      case ClickTarget::kClock: return centre(kClock, 20);
      case ClickTarget::kGreeting: return centre(kGreeting);
      case ClickTarget::kCrawler: return centre(kCrawler);
      case ClickTarget::kSnowWord: return centre(kFirstSnowWord + 2);
      case ClickTarget::kBackground: break;
    }
    return x11_harness::Point{scene.window.Width() - 3, scene.window.Height() - 3};
  };
  QTimer::singleShot(0, [&] {
    x11_harness::MovePointer(outside.x, point(c.press_on));
    x11_harness::PressButton(outside.x, AsButton(c.button));
    x11_harness::MovePointer(outside.x, point(c.release_on));
    x11_harness::ReleaseButton(outside.x, AsButton(c.button));
  });
  EXPECT_EQ(RunLoopFor(300), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickThroughTheServer, testing::ValuesIn(kClickCases), testing::PrintToStringParamName());

}  // namespace
