#include "display/x11/run_saver.h"

#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "display/qt/error_report.h"
#include "display/x11/x11_monitors.h"
#include "display/x11/x11_saver_window.h"
#include "display/x11/x11_screen.h"
#include "display/x11/x11_window.h"
#include "screensaver/ending_input.h"

namespace {

// Another program may hold a grab for a moment, as a menu does while it is open; screensavers wait
// about a second for it before they give up.
constexpr auto kGrabPatience = std::chrono::seconds(1);
constexpr auto kGrabRetry = std::chrono::milliseconds(50);

void SayProblem(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, problem.c_str());
}

// Why `grab` keeps failing, in words; nullopt once it succeeds.
template <class Grab>
std::optional<std::string> GrabProblem(const char* device, Grab grab) {
  const auto give_up = std::chrono::steady_clock::now() + kGrabPatience;
  std::uint8_t status = XCB_GRAB_STATUS_SUCCESS;
  while (true) {
    status = grab();
    if (status == XCB_GRAB_STATUS_SUCCESS) return std::nullopt;
    if (std::chrono::steady_clock::now() >= give_up) break;
    std::this_thread::sleep_for(kGrabRetry);
  }
  const bool held = status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN;
  return std::string("cannot grab the ") + device + (held ? ": another program holds it" : ": the X server refuses");
}

// The screensaver's hold on the keyboard and the pointer, on the root window so that monitors can
// come and go under it: every key, button and move goes to the greeting, wherever the pointer is,
// and decides by one rule whether the screensaver ends. Its cursor hides the pointer on every monitor
// and between them.
class SaverInput final : public QAbstractNativeEventFilter {
 public:
  SaverInput() : connection_(X11Connection()), root_(X11Root()), cursor_(BlankCursor(root_)) {}
  ~SaverInput() override {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_free_cursor(connection_, cursor_);
    xcb_flush(connection_);
  }
  SaverInput(const SaverInput&) = delete;
  SaverInput& operator=(const SaverInput&) = delete;

  // Grabs both, the keyboard first, as screensavers do; then watches them. Why a grab failed, where
  // one did.
  std::optional<std::string> Grab() {
    if (auto problem = GrabProblem("keyboard", [this] { return GrabKeyboard(); })) return problem;
    if (auto problem = GrabProblem("pointer", [this] { return GrabPointer(); })) return problem;
    // Measured from where the pointer stands now: the first move the server reports is already one.
    const ReplyPointer<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
    if (pointer) ending_.Ends({UserInput::Kind::kPointerAt, pointer->root_x, pointer->root_y});
    QCoreApplication::instance()->installNativeEventFilter(this);
    return std::nullopt;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const std::optional<UserInput> input = AsInput(*static_cast<const xcb_generic_event_t*>(message));
    if (!input) return false;
    if (ending_.Ends(*input)) QCoreApplication::exit(0);
    return true;
  }

 private:
  std::uint8_t GrabKeyboard() {
    const ReplyPointer<xcb_grab_keyboard_reply_t> reply(
        xcb_grab_keyboard_reply(connection_,
                                xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    return reply ? reply->status : std::uint8_t{XCB_GRAB_STATUS_NOT_VIEWABLE};
  }

  std::uint8_t GrabPointer() {
    constexpr std::uint16_t kEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_POINTER_MOTION;
    const ReplyPointer<xcb_grab_pointer_reply_t> reply(
        xcb_grab_pointer_reply(connection_,
                               xcb_grab_pointer(connection_, 0, root_, kEvents, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor_, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    return reply ? reply->status : std::uint8_t{XCB_GRAB_STATUS_NOT_VIEWABLE};
  }

  // Buttons 4 to 7 are the wheel's turns, up, down, left and right.
  static std::optional<UserInput> AsInput(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
      case XCB_KEY_PRESS: return UserInput{UserInput::Kind::kKeyPress};
      case XCB_BUTTON_PRESS: {
        const auto& button = reinterpret_cast<const xcb_button_press_event_t&>(event);
        const bool wheel = button.detail >= 4 && button.detail <= 7;
        return UserInput{wheel ? UserInput::Kind::kWheelTurn : UserInput::Kind::kButtonPress};
      }
      case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        return UserInput{UserInput::Kind::kPointerAt, motion.root_x, motion.root_y};
      }
      default: return std::nullopt;
    }
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_cursor_t cursor_;
  EndingInput ending_;
};

// One scene on each monitor, each in a window of the monitor's size. A monitor that changes size or
// place is one that went and another that came.
class SaverCover final : public QAbstractNativeEventFilter {
 public:
  SaverCover(Clock& clock, RandomSource& random) : clock_(clock), random_(random) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~SaverCover() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  SaverCover(const SaverCover&) = delete;
  SaverCover& operator=(const SaverCover&) = delete;

  // Makes a scene for each monitor, ready to show. Throws std::runtime_error when a scene's timers
  // cannot be started.
  void MakeScenes() {
    for (const QRect& monitor : Monitors()) scenes_.emplace_back(monitor, MakeScene(monitor));
  }

  void Show() {
    for (auto& [monitor, scene] : scenes_) scene->Show();
  }

  // A change is followed once the events that told of it have been handled: scenes come and go
  // between events, not while Qt hands one to each filter in turn, and a burst of them is one change.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !changes_.IsChange(*static_cast<const xcb_generic_event_t*>(message)))
      return false;
    if (!follow_due_) {
      follow_due_ = true;
      QTimer::singleShot(0, &follow_context_, [this] { Follow(); });
    }
    return false;  // Qt follows its screens too
  }

 private:
  using Scenes = std::vector<std::pair<QRect, std::unique_ptr<X11Window>>>;

  std::unique_ptr<X11Window> MakeScene(const QRect& monitor) {
    return std::make_unique<X11Window>(clock_, random_, kTimers, std::make_unique<X11SaverWindow>(monitor));
  }

  void Follow() {
    follow_due_ = false;
    const std::vector<QRect> monitors = Monitors();
    std::erase_if(scenes_,
                  [&](const auto& scene) { return std::ranges::find(monitors, scene.first) == monitors.end(); });
    try {
      for (const QRect& monitor : monitors) {
        if (std::ranges::find(scenes_, monitor, &Scenes::value_type::first) != scenes_.end()) continue;
        scenes_.emplace_back(monitor, MakeScene(monitor)).second->Show();
      }
    } catch (const std::exception& error) {
      // No box: the grab would keep it from anyone's hands.
      SayProblem(error.what());
      QCoreApplication::exit(1);
    }
  }

  Clock& clock_;
  RandomSource& random_;
  MonitorChanges changes_;
  QObject follow_context_;  // the queued follow goes with the cover
  bool follow_due_ = false;
  Scenes scenes_;
};

}  // namespace

int RunSaver(Clock& clock, RandomSource& random) {
  if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr) {
    SayProblem("the screensaver runs on X11 or Wayland, and this display is neither");
    return 1;
  }
  if (!X11RoomFits()) {
    SayProblem("the screensaver cannot draw in this X screen's colours");
    return 1;
  }
  SaverCover cover(clock, random);
  // Made before the grab, so that a box telling why they could not be made can be closed.
  try {
    cover.MakeScenes();
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
    return 1;
  }
  SaverInput input;
  if (const std::optional<std::string> problem = input.Grab()) {
    SayProblem(*problem);
    return 1;
  }
  cover.Show();
  return QCoreApplication::exec();
}
