#pragma once

#include <memory>
#include <string_view>

class WaylandConnection;

// What the greeting knows of a Wayland desktop, and of how it was started, when it chooses the room
// that shows it there.
struct WaylandDesktop {
  std::string_view chosen_platform;  // QT_QPA_PLATFORM, empty where unset
  bool x_display;                    // DISPLAY names an X server, as Xwayland's
  bool layer_shell;                  // the compositor offers layers
  bool saver = false;                // a screensaver of its own (--saver)
};

// The compositor moves the items itself where it can keep the greeting above every window and
// panel (layer-shell), or where no X server runs beside it. Elsewhere, as on GNOME, only an X11
// window can stay above others, so the greeting goes through Xwayland. A screensaver must hear
// every key, which an X11 window through Xwayland does not while a Wayland window has the
// keyboard, so it stays in the Wayland room, which shows it full screen on GNOME and refuses it on
// the other desktops without layers.
// QT_QPA_PLATFORM=wayland or =xcb chooses either.
inline bool ChoosesWaylandRoom(const WaylandDesktop& desktop) {
  if (!desktop.chosen_platform.empty()) return desktop.chosen_platform == "wayland";
  return desktop.saver || desktop.layer_shell || !desktop.x_display;
}

// The compositor the Wayland room shows the greeting on, where the greeting runs on one, the room
// can stand on it and ChoosesWaylandRoom, for the screensaver where `saver`; nullptr where another
// room serves. Where the desktop names a Wayland display that no compositor answers and no X
// display, says so in one line on stderr and ends the program with status 1, as OpenDisplay does
// where there is no display at all; so too where a compositor takes the connection and does not
// answer within a few seconds (kAnswerTime), X display or not.
std::unique_ptr<WaylandConnection> WaylandRoomConnection(bool saver);
