/*
 * Sorts queued messages into the kinds of input the ending rule knows and leaves the verdict to
 * that rule; a message of no such kind ends nothing.
 */
#include "display/win32/screen_saver_input.h"

bool ScreenSaverInput::Ends(const MSG& message) {
  using Kind = UserInput::Kind;
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return rule_.Ends({Kind::kKeyPress});
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN: return rule_.Ends({Kind::kButtonPress});
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return rule_.Ends({Kind::kWheelTurn});
    case WM_MOUSEMOVE: return rule_.Ends({Kind::kPointerAt, message.pt.x, message.pt.y});
  }
  return false;
}
