#include "display/x11/run_saver.h"

#include <unistd.h>
#include <xcb/xinput.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "display/qt/error_report.h"
#include "display/x11/x11_monitors.h"
#include "display/x11/x11_saver_focus.h"
#include "display/x11/x11_own_selection.h"
#include "display/x11/x11_saver_window.h"
#include "display/x11/x11_screen.h"
#include "display/x11/x11_window.h"
#include "screensaver/ending_input.h"
#include "screensaver/one_per_display.h"

namespace {

// XInput 2.1 reports raw input to a client that asks on the root window even while another client
// holds a grab. Qt has told the server its own version on this connection already; from 2.2 on, the
// server takes a client's asking again and keeps the highest version it asked for.
constexpr std::uint16_t kXInputMajor = 2, kXInputMinor = 2;

void SayProblem(std::string_view problem) {
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(problem.size()),
               problem.data());
}

// The screensaver's ears: every key, button, wheel turn and move of the pointer, as XInput 2
// reports them raw on the root window, wherever the pointer is and whoever holds the keyboard. It
// grabs nothing, so a locker started while it shows can take the keyboard and the pointer and lock.
// Where the pointer is comes from the root window, one space for every monitor, and whether an
// input ends the screensaver is the one rule of screensaver/ending_input.h.
class SaverInput final : public QAbstractNativeEventFilter {
 public:
  SaverInput() : connection_(X11Connection()), root_(X11Root()) {}
  ~SaverInput() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  SaverInput(const SaverInput&) = delete;
  SaverInput& operator=(const SaverInput&) = delete;

  // Asks for the input; why it cannot, where the server has no XInput 2.1.
  std::optional<std::string_view> Listen() {
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection_, &xcb_input_id);
    if (xinput == nullptr || !xinput->present || !HearsRawInputUnderGrabs())
      return "the X server lacks XInput 2.1, which the screensaver hears input through";
    xinput_opcode_ = xinput->major_opcode;
    struct {
      xcb_input_event_mask_t head{XCB_INPUT_DEVICE_ALL_MASTER, 1};
      std::array<std::uint8_t, 4> bits{};  // XInput's masks are little-endian on the wire
    } mask;
    for (const int event : {XCB_INPUT_RAW_KEY_PRESS, XCB_INPUT_RAW_BUTTON_PRESS, XCB_INPUT_RAW_MOTION})
      mask.bits[event / 8] |= static_cast<std::uint8_t>(1 << (event % 8));
    xcb_input_xi_select_events(connection_, root_, 1, &mask.head);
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
  bool HearsRawInputUnderGrabs() {
    const ReplyPointer<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection_,
                                         xcb_input_xi_query_version(connection_, kXInputMajor, kXInputMinor), nullptr),
        &std::free);
    return version && (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 1));
  }

  // Buttons 4 to 7 are the wheel's turns, up, down, left and right. The pointer entering a
  // screensaver's window before the device has moved at all, as when they map under it, tells where
  // it stands still: moves are measured from the latest such place. Xwayland learns where the
  // pointer is only once the compositor gives it the pointer over one of its windows, and until then
  // tells an old place (the screen's middle at first), far from where the first nudge puts it.
  std::optional<UserInput> AsInput(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) == XCB_ENTER_NOTIFY) {
      const auto& enter = reinterpret_cast<const xcb_enter_notify_event_t&>(event);
      return UserInput{device_moved_ ? UserInput::Kind::kPointerAt : UserInput::Kind::kPointerStillAt, enter.root_x,
                       enter.root_y};
    }
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC) return std::nullopt;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != xinput_opcode_) return std::nullopt;
    switch (generic.event_type) {
      case XCB_INPUT_RAW_KEY_PRESS: return UserInput{UserInput::Kind::kKeyPress};
      case XCB_INPUT_RAW_BUTTON_PRESS: {
        const auto& button = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
        const bool wheel = button.detail >= 4 && button.detail <= 7;
        return UserInput{wheel ? UserInput::Kind::kWheelTurn : UserInput::Kind::kButtonPress};
      }
      case XCB_INPUT_RAW_MOTION: device_moved_ = true; return PointerPlace();
      default: return std::nullopt;
    }
  }

  // Raw motion tells how far the device moved, not where the pointer went: the root window tells.
  std::optional<UserInput> PointerPlace() {
    const ReplyPointer<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
    if (!pointer) return std::nullopt;
    return UserInput{UserInput::Kind::kPointerAt, pointer->root_x, pointer->root_y};
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint8_t xinput_opcode_ = 0;
  bool device_moved_ = false;  // whether the server has reported a raw move of a pointing device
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

  // Shows every scene, and gives the keyboard's focus to the first.
  void Show() {
    for (auto& [monitor, scene] : scenes_) scene->Show();
    focus_.Hold(Windows());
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

  std::vector<xcb_window_t> Windows() const {
    std::vector<xcb_window_t> windows;
    for (const auto& [monitor, scene] : scenes_) windows.push_back(scene->id());
    return windows;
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
      // The windows are others now, and the one that had the focus may have gone with its monitor.
      focus_.Hold(Windows());
    } catch (const std::exception& error) {
      // No box: the screensaver's windows would cover it.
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
  X11SaverFocus focus_;  // goes before the scenes: whose the focus is can be told only while they show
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
  X11OwnSelection selection(X11Connection(), "_NEW_YEAR_GREETING_SAVER");
  if (!selection.Take()) {
    SayProblem(kSaverAlreadyRuns);
    return 1;
  }
  SaverCover cover(clock, random);
  // Made before it shows, so that a box telling why they could not be made can be closed.
  try {
    cover.MakeScenes();
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
    return 1;
  }
  SaverInput input;
  if (const std::optional<std::string_view> problem = input.Listen()) {
    SayProblem(*problem);
    return 1;
  }
  cover.Show();
  return QCoreApplication::exec();
}
