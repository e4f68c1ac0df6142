#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

// The keyboard's focus while the screensaver shows (--saver): on a window of its own, so that the
// key that ends it reaches no window beneath, as the grab it no longer holds once made sure. When it
// ends, the focus goes back to the window that had it, where that window still shows.
class X11SaverFocus {
 public:
  // Remembers which window has the focus now.
  X11SaverFocus();
  // Gives the focus back.
  ~X11SaverFocus();
  X11SaverFocus(const X11SaverFocus&) = delete;
  X11SaverFocus& operator=(const X11SaverFocus&) = delete;

  // Gives the focus to `window`, one of the screensaver's, which shows already.
  void MoveTo(xcb_window_t window);

 private:
  struct Focus {
    xcb_window_t window;
    std::uint8_t revert_to;
  };
  std::optional<Focus> previous_;  // none where the server did not answer
};
