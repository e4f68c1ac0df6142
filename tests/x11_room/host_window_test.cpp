// Started by a screensaver host, the greeting stands inside the host's window: it fills that window
// and follows its size, in its visual, makes no window of its own on the screen, leaves clicks and
// the pointer to the host, and ends when the host's window goes, quietly, even as it starts.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <string>
#include <vector>

#include "expected_frame.h"
#include "x11/cursor.h"
#include "x11/fake_input.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"
#include "x11/window_requests.h"

using namespace std::chrono_literals;

namespace {

// Where xscreensaver-settings puts its preview, more or less.
const QRect kHostPlace{50, 40, 725, 407};
constexpr x11_harness::Rgb kHostGrey{48, 48, 48};

// The host's window, made as a host makes it.
x11_harness::PlainWindow HostWindow(x11_harness::XConnection& x, int depth) {
  return x11_harness::PlainWindow(x, {kHostPlace.x(), kHostPlace.y(), kHostPlace.width(), kHostPlace.height()},
                                  kHostGrey, depth);
}

x11_harness::XConnection Outside() { return x11_harness::XConnection(qEnvironmentVariable("DISPLAY").toStdString()); }

// The X errors Qt logs while it lives, as it would to the host's log: none is news once the host's
// window has gone. Qt 6.4 logs them in the category qt.qpa.xcb, at the debug level that a user turns
// on to find out why a program misbehaves, and so does the log. It lets the server answer
// everything sent before it is read.
class XErrorLog {
 public:
  XErrorLog() : previous_(qInstallMessageHandler(Keep)) {
    Lines().clear();
    QLoggingCategory::setFilterRules("qt.qpa.xcb.debug=true");
  }
  ~XErrorLog() {
    QLoggingCategory::setFilterRules("");
    qInstallMessageHandler(previous_);
  }
  XErrorLog(const XErrorLog&) = delete;
  XErrorLog& operator=(const XErrorLog&) = delete;

  std::string Read() const {
    WaitForServer();
    RunLoopFor(100);
    std::string text;
    for (const std::string& line : Lines()) text += line + "\n";
    return text;
  }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Keep(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains("XCB error")) Lines().push_back(message.toStdString());
  }

  QtMessageHandler previous_;
};

class X11WindowInAHost : public testing::TestWithParam<int> {};

TEST_P(X11WindowInAHost, FillsItInItsVisualAndShowsTheSceneThereAlone) {
  auto outside = Outside();
  const auto host = HostWindow(outside, GetParam());
  const auto top_levels = x11_harness::ChildrenOf(outside, outside.root());
  const x11_harness::Image before = x11_harness::TakeScreenshot(outside);
  X11Scene scene(host.id());
  scene.window.Show();
  RunLoopFor(100);
  WaitForServer();

  EXPECT_EQ(x11_harness::ParentOf(outside, scene.window.id()), host.id());
  EXPECT_EQ(x11_harness::GeometryOf(outside, scene.window.id()),
            (x11_harness::WindowGeometry{kHostPlace.x(), kHostPlace.y(), kHostPlace.width(), kHostPlace.height(), 0}));
  EXPECT_EQ(scene.window.Width(), kHostPlace.width());
  EXPECT_EQ(scene.window.Height(), kHostPlace.height());
  EXPECT_EQ(x11_harness::VisualOf(outside, scene.window.id()), host.visual());
  for (std::size_t i = 0; i < kItemCount; ++i) {
    EXPECT_EQ(x11_harness::ParentOf(outside, scene.Item(i)->id()), scene.window.id()) << kItems[i].name;
    EXPECT_EQ(x11_harness::VisualOf(outside, scene.Item(i)->id()), host.visual()) << kItems[i].name;
  }
  EXPECT_EQ(x11_harness::ChildrenOf(outside, outside.root()), top_levels) << "a window of its own on the screen";

  const x11_harness::Image shot = x11_harness::TakeScreenshot(outside);
  // A window smaller than the screen is a preview, with the scene in miniature.
  const SceneScale preview = SceneScale::InWindow(kLayoutDpi, {kHostPlace.width(), kHostPlace.height()},
                                                  {kTestScreen.width(), kTestScreen.height()});
  EXPECT_EQ(Difference(shot, ExpectedFrame(scene, kHostPlace.size(), preview), kHostPlace.topLeft()), "");
  for (const x11_harness::Point outside_the_host : {x11_harness::Point{10, 10}, x11_harness::Point{900, 700}})
    EXPECT_EQ(shot.At(outside_the_host.x, outside_the_host.y), before.At(outside_the_host.x, outside_the_host.y));
}

TEST_P(X11WindowInAHost, FollowsTheHostWindowsSize) {
  auto outside = Outside();
  const auto host = HostWindow(outside, GetParam());
  X11Scene scene(host.id());
  scene.window.Show();
  x11_harness::Resize(outside, host.id(), 400, 300);
  RunLoopFor(200);
  WaitForServer();
  EXPECT_EQ(scene.window.Width(), 400);
  EXPECT_EQ(scene.window.Height(), 300);
  EXPECT_EQ(x11_harness::GeometryOf(outside, scene.window.id()),
            (x11_harness::WindowGeometry{kHostPlace.x(), kHostPlace.y(), 400, 300, 0}));
}

INSTANTIATE_TEST_SUITE_P(Depths, X11WindowInAHost, testing::Values(24, 32),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Bit"; });

// The host holds the presses on its window: X lets one client only select them, and refuses a
// second with BadAccess. A click on the sky or on an item reaches the host, and the greeting runs on.
TEST(X11WindowInAHostAlone, LeavesClicksAndThePointerToTheHost) {
  auto outside = Outside();
  const auto host = HostWindow(outside, 24);
  x11_harness::SelectPresses(outside, host.id());
  X11Scene scene(host.id());
  scene.window.Show();
  RunLoopFor(100);
  const X11Item& clock_face = *scene.Item(kClock);
  const x11_harness::Point on_clock{kHostPlace.x() + clock_face.Left() + clock_face.size().width() / 2,
                                    kHostPlace.y() + clock_face.Top() + clock_face.size().height() / 2};
  x11_harness::Click(outside, on_clock, x11_harness::Button::kLeft);
  EXPECT_TRUE(x11_harness::IsPointerShown(outside));
  x11_harness::Click(outside, {kHostPlace.right() - 3, kHostPlace.bottom() - 3}, x11_harness::Button::kLeft);
  EXPECT_EQ(RunLoopFor(300), kStillRunning);
  EXPECT_EQ(x11_harness::PressesOn(outside, host.id()), 2);
}

// Moves made after the host's window went, before the greeting hears of it, fail on the server.
TEST(X11WindowInAHostAlone, EndsQuietlyWithStatusZeroWhenTheHostsWindowGoes) {
  auto outside = Outside();
  auto host = HostWindow(outside, 24);
  X11Scene scene(host.id());
  scene.window.Show();
  RunLoopFor(100);
  WaitForServer();
  const XErrorLog errors;
  host.Destroy();
  for (std::size_t i = 0; i < kItemCount; ++i) scene.Item(i)->SetLeft(scene.Item(i)->Left() + 1);
  scene.Item(kClock)->SetCaption("00:00:01");
  xcb_flush(X11Connection());
  EXPECT_EQ(RunLoopFor(1000), 0);
  EXPECT_EQ(errors.Read(), "");
}

// The host may end the screensaver while the greeting is still starting: after the greeting saw its
// window, before it made a window inside it.
TEST(X11WindowInAHostAlone, EndsQuietlyWithStatusZeroWhenTheHostsWindowGoesBeforeItShows) {
  auto outside = Outside();
  auto host = HostWindow(outside, 24);
  const XErrorLog errors;
  X11Scene scene(host.id());
  host.Destroy();
  scene.window.Show();
  EXPECT_EQ(RunLoopFor(1000), 0);
  EXPECT_EQ(errors.Read(), "");
}

TEST(LookAtHostWindow, SeesAWindowTheGreetingCanStandInAndNamesOneItCannot) {
  auto outside = Outside();
  const auto host = HostWindow(outside, 32);
  const HostWindowLook drawable = LookAtHostWindow(static_cast<xcb_window_t>(host.id()));
  ASSERT_TRUE(std::holds_alternative<HostWindowView>(drawable));
  const HostWindowView& view = std::get<HostWindowView>(drawable);
  EXPECT_EQ(view.id, host.id());
  EXPECT_EQ(view.visual.id, host.visual());
  EXPECT_EQ(view.visual.depth, 32);
  EXPECT_EQ(view.size, kHostPlace.size());

  const x11_harness::XWindow input_only = x11_harness::MakeInputOnlyWindow(outside);
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", input_only);
  const auto problem = [](x11_harness::XWindow window) {
    const HostWindowLook look = LookAtHostWindow(static_cast<xcb_window_t>(window));
    const auto* text = std::get_if<std::string>(&look);
    return text ? *text : std::string("no problem");
  };
  EXPECT_EQ(problem(input_only),
            "the screensaver's window " + std::string(hex) + " has colours the greeting cannot draw in");
  x11_harness::DestroyWindow(outside, input_only);
  EXPECT_EQ(problem(input_only), "the screensaver's window " + std::string(hex) + " does not exist");
}

}  // namespace
