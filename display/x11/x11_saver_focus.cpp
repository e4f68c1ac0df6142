#include "display/x11/x11_saver_focus.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <ranges>

#include "display/x11/x11_screen.h"

namespace {

// Nobody takes the focus this often but a program that answers each of the screensaver's takes.
constexpr int kTakesInARowBeforeYielding = 5;
constexpr std::chrono::milliseconds kCalm{1000};

// The server refuses the focus to a window that does not show, and Qt would print its refusal.
bool CanTakeFocus(xcb_window_t window) {
  if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT) return true;
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

ReplyPointer<xcb_get_input_focus_reply_t> FocusNow() {
  xcb_connection_t* connection = X11Connection();
  return {xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free};
}

// Should the window go first, the keyboard follows the pointer, which stands over another of them.
void GiveFocus(xcb_window_t window, std::uint8_t revert_to) {
  xcb_set_input_focus(X11Connection(), revert_to, window, XCB_CURRENT_TIME);
  xcb_flush(X11Connection());
}

}  // namespace

X11SaverFocus::X11SaverFocus() {
  if (const auto focus = FocusNow()) wanted_.push_back({focus->focus, focus->revert_to});
  calm_.setSingleShot(true);
  calm_.setInterval(kCalm);
  QObject::connect(&calm_, &QTimer::timeout, &calm_, [this] { takes_in_a_row_ = 0; });
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11SaverFocus::~X11SaverFocus() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  const auto focus = FocusNow();
  if (!focus || !IsOurs(focus->focus)) return;
  const auto shows = std::ranges::find_if(wanted_ | std::views::reverse,
                                          [](const Focus& wanted) { return CanTakeFocus(wanted.window); });
  if (shows != (wanted_ | std::views::reverse).end()) GiveFocus(shows->window, shows->revert_to);
}

void X11SaverFocus::Hold(std::vector<xcb_window_t> windows) {
  windows_ = std::move(windows);
  GiveFocus(windows_.front(), XCB_INPUT_FOCUS_POINTER_ROOT);
}

// A focus change is an event on each window it passes; the focus itself says where it went, and
// may have moved on since the event.
bool X11SaverFocus::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  if ((event.response_type & 0x7f) != XCB_FOCUS_OUT) return false;
  const auto& focus_out = reinterpret_cast<const xcb_focus_out_event_t&>(event);
  if (!IsOurs(focus_out.event)) return false;
  if (focus_out.mode == XCB_NOTIFY_MODE_GRAB) {
    QCoreApplication::exit(0);
  } else if (!yielded_) {
    const auto focus = FocusNow();
    if (focus && !IsOurs(focus->focus)) TakeBackFrom({focus->focus, focus->revert_to});
  }
  return true;
}

bool X11SaverFocus::IsOurs(xcb_window_t window) const { return std::ranges::find(windows_, window) != windows_.end(); }

void X11SaverFocus::TakeBackFrom(const Focus& taker) {
  // Each window once, at the place of its last take, so hours of takes keep the list short.
  std::erase(wanted_, taker);
  wanted_.push_back(taker);
  if (++takes_in_a_row_ > kTakesInARowBeforeYielding) {
    yielded_ = true;
    return;
  }
  calm_.start();
  GiveFocus(windows_.front(), XCB_INPUT_FOCUS_POINTER_ROOT);
}
