// The greeting's own screensaver stands on each monitor in a window of that monitor's place and
// size, which no window manager frames or stacks, with a scene of its own there; a click on it is
// no background click, as the screensaver's one rule for input decides. The monitors are RandR's,
// read again whenever the server says they may have changed.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <algorithm>

#include "display/x11/x11_monitors.h"
#include "display/x11/x11_saver_window.h"
#include "expected_frame.h"
#include "x11/fake_input.h"
#include "x11/screen_mode.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"

namespace {

// Not at the screen's corner, and smaller than the screen: a monitor's window has the monitor's
// place and size, never the screen's.
const QRect kMonitor{200, 100, 600, 400};

x11_harness::XConnection Outside() { return x11_harness::XConnection(qEnvironmentVariable("DISPLAY").toStdString()); }

bool IsOverrideRedirect(xcb_window_t window) {
  xcb_connection_t* connection = X11Connection();
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
  return attributes && attributes->override_redirect;
}

TEST(X11SaverWindow, CoversItsMonitorWithTheSceneInTheMonitorsSizeAndTakesNoClick) {
  auto outside = Outside();
  X11Scene scene(std::make_unique<X11SaverWindow>(kMonitor));
  scene.window.Show();
  RunLoopFor(100);
  WaitForServer();

  EXPECT_EQ(x11_harness::ParentOf(outside, scene.window.id()), outside.root());
  EXPECT_TRUE(IsOverrideRedirect(scene.window.id()));
  EXPECT_EQ(x11_harness::GeometryOf(outside, scene.window.id()),
            (x11_harness::WindowGeometry{kMonitor.x(), kMonitor.y(), kMonitor.width(), kMonitor.height(), 0}));
  EXPECT_EQ(scene.window.Width(), kMonitor.width());
  EXPECT_EQ(scene.window.Height(), kMonitor.height());
  for (std::size_t i = 0; i < kItemCount; ++i)
    EXPECT_EQ(x11_harness::ParentOf(outside, scene.Item(i)->id()), scene.window.id()) << kItems[i].name;
  EXPECT_EQ(Difference(x11_harness::TakeScreenshot(outside), ExpectedFrame(scene, kMonitor.size()), kMonitor.topLeft()),
            "");

  x11_harness::Click(outside, {kMonitor.right() - 3, kMonitor.bottom() - 3}, x11_harness::Button::kLeft);
  EXPECT_EQ(RunLoopFor(300), kStillRunning) << "a click on the background ended it";
}

// Counts the events that say the monitors may have changed.
class MonitorChangeCount final : public QAbstractNativeEventFilter {
 public:
  MonitorChangeCount() { QCoreApplication::instance()->installNativeEventFilter(this); }
  ~MonitorChangeCount() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t" && changes_.IsChange(*static_cast<const xcb_generic_event_t*>(message))) ++count;
    return false;
  }

  int count = 0;

 private:
  MonitorChanges changes_;
};

std::vector<QRect> SortedMonitors() {
  std::vector<QRect> monitors = Monitors();
  std::ranges::sort(monitors, {}, [](const QRect& rect) { return std::pair{rect.x(), rect.y()}; });
  return monitors;
}

TEST(Monitors, AreRandRsAndEachChangeIsHeard) {
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  EXPECT_EQ(SortedMonitors(), std::vector<QRect>{QRect(QPoint(0, 0), kTestScreen)}) << "before the split";

  MonitorChangeCount changes;
  x11_harness::SetMonitor(display, "left", {0, 0, 400, 768}, "screen");
  x11_harness::SetMonitor(display, "right", {400, 0, 624, 500}, "none");
  RunLoopFor(200);
  EXPECT_GT(changes.count, 0) << "no event told of the new monitors";
  EXPECT_EQ(SortedMonitors(), (std::vector<QRect>{QRect(0, 0, 400, 768), QRect(400, 0, 624, 500)}));

  changes.count = 0;
  x11_harness::DeleteMonitor(display, "right");
  x11_harness::DeleteMonitor(display, "left");
  RunLoopFor(200);
  EXPECT_GT(changes.count, 0) << "no event told of the monitors' end";
  EXPECT_EQ(SortedMonitors(), std::vector<QRect>{QRect(QPoint(0, 0), kTestScreen)}) << "after the split";
}

}  // namespace
