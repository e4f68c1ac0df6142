#pragma once

#include <xcb/xcb.h>

#include <string_view>

// The mark of one of the greeting's kinds on an X display, such as its screensaver (--saver): a
// selection of the program's own, which a window of it owns for as long as it runs, as a window
// manager owns WM_S0 (ICCCM's manager selections). The server clears the owner when that window
// goes, so one that ends, or crashes, leaves no mark behind.
class X11OwnSelection {
 public:
  // Makes the owner window on `connection`'s screen: never mapped, it only holds the selection
  // `name`.
  X11OwnSelection(xcb_connection_t* connection, std::string_view name);
  ~X11OwnSelection();
  X11OwnSelection(const X11OwnSelection&) = delete;
  X11OwnSelection& operator=(const X11OwnSelection&) = delete;

  // Takes the selection where no other one of the greeting holds it; false where one does.
  bool Take();

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t selection_;
};
