#pragma once

#include <xcb/xcb.h>

#include <QRect>

#include "display/x11/x11_screen.h"

// What start-up asked of the greeting's own window.
struct TopLevelState {
  bool above_others = false;
  bool fills_screen = false;
  bool pointer_hidden = false;
};

// The greeting's own window: a top-level X window in a visual the room can draw in, which the
// server paints sky blue by itself, with what a window manager, a dock and a task switcher read of
// it. The server hears of it first when it is mapped; it is destroyed with this object, its items
// with it.
class X11TopLevel {
 public:
  // Presses and releases on the window, its size and frame, its first exposure and the window
  // manager's request to close it are what the room hears of it.
  static constexpr std::uint32_t kEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                           XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;

  X11TopLevel(const X11Visual& visual, const QRect& geometry, const TopLevelState& state);
  ~X11TopLevel();
  X11TopLevel(const X11TopLevel&) = delete;
  X11TopLevel& operator=(const X11TopLevel&) = delete;

  xcb_window_t id() const { return id_; }
  const X11Visual& visual() const { return visual_; }
  // Whether `event` is the window manager asking to close this window.
  bool IsCloseRequest(const xcb_client_message_event_t& event) const;
  // From now on the server no longer tells of every strip of the window it repaints by itself.
  void StopListeningToExposures();

 private:
  xcb_connection_t* connection_;
  X11Visual visual_;
  xcb_colormap_t colormap_ = XCB_NONE;
  xcb_cursor_t cursor_ = XCB_NONE;
  xcb_window_t id_;
  xcb_atom_t wm_protocols_, wm_delete_window_;
};
