#include "display/x11/x11_saver_focus.h"

#include "display/x11/x11_screen.h"

namespace {

// The server refuses the focus to a window that does not show, and Qt would print its refusal.
bool CanTakeFocus(xcb_window_t window) {
  if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT) return true;
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

X11SaverFocus::X11SaverFocus() {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
  if (focus) previous_ = Focus{focus->focus, focus->revert_to};
}

X11SaverFocus::~X11SaverFocus() {
  if (!previous_ || !CanTakeFocus(previous_->window)) return;
  xcb_set_input_focus(X11Connection(), previous_->revert_to, previous_->window, XCB_CURRENT_TIME);
  xcb_flush(X11Connection());
}

// Should the window go first, the keyboard follows the pointer, which stands over another of them.
void X11SaverFocus::MoveTo(xcb_window_t window) {
  xcb_set_input_focus(X11Connection(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  xcb_flush(X11Connection());
}
