#pragma once

#include <xcb/xcb.h>

// The mark of the greeting's screensaver (--saver) on an X display: a selection of the program's
// own, which a window of the screensaver owns for as long as it runs, as a window manager owns
// WM_S0 (ICCCM's manager selections). The server clears the owner when that window goes, so a
// screensaver that ends, or crashes, leaves no mark behind.
class X11SaverSelection {
 public:
  // Makes the owner window: never mapped, it only holds the selection.
  X11SaverSelection();
  ~X11SaverSelection();
  X11SaverSelection(const X11SaverSelection&) = delete;
  X11SaverSelection& operator=(const X11SaverSelection&) = delete;

  // Takes the selection where no screensaver of the greeting holds it; false where one does.
  bool Take();

 private:
  xcb_window_t window_;
  xcb_atom_t selection_;
};
