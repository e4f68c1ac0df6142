#include "display/win32/screen_saver_input.h"

#include <cstdlib>

namespace {

// A shaken desk or a nudged cable moves the pointer this far without anyone meaning to.
constexpr LONG kStillPixels = 4;

}  // namespace

bool ScreenSaverInput::Ends(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      return true;
    case WM_MOUSEMOVE:
      if (!first_pointer_) {
        first_pointer_ = message.pt;
        return false;
      }
      return std::abs(message.pt.x - first_pointer_->x) > kStillPixels ||
             std::abs(message.pt.y - first_pointer_->y) > kStillPixels;
  }
  return false;
}
