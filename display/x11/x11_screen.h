#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <cstdint>
#include <optional>

#include "display/x11/x11_default_screen.h"
#include "display/x11/x11_reply.h"

// The X server behind Qt's xcb platform, as the X11 room sees it. Every X11 call of the program
// lives in this folder.

// A visual the room can draw in: TrueColor with 8 bits a channel laid out as Qt's RGB32 images, in
// pixmaps of 32 bits a pixel and this machine's byte order, so that an image Qt paints goes to the
// server as it is. That is the usual 24-bit visual, and the 32-bit one whose top byte is alpha that
// compositing window managers frame windows in.
struct X11Visual {
  xcb_visualid_t id;
  std::uint8_t depth;
  friend bool operator==(const X11Visual&, const X11Visual&) = default;
};

// Whether the X11 room can run here: Qt runs on X11, and the screen's root visual, which Qt gives
// every window it makes, is one the room can draw in.
bool X11RoomFits();

// Qt's connection to the X server, and the root window of its screen: only where Qt runs on X11.
xcb_connection_t* X11Connection();
xcb_window_t X11Root();

// The root visual, where X11RoomFits.
X11Visual RootVisual();
// The visual of `window`, where the room can draw in it; nullopt where it cannot, or where the
// window does not exist. The same for a window with these attributes, which the caller asked for.
std::optional<X11Visual> DrawableVisualOf(xcb_window_t window);
std::optional<X11Visual> DrawableVisualOf(const xcb_get_window_attributes_reply_t& attributes);

// The screen's 32-bit visual with alpha, where the room can draw in it: compositing window managers
// draw no shadow round a window in it, which they take for one that may not be opaque.
std::optional<X11Visual> AlphaVisual();

// A colormap of its own for a window in `visual`, which a window in another visual than the root's
// needs (with a border pixel of its own); XCB_NONE for the root visual. The caller frees it.
xcb_colormap_t ColormapFor(const X11Visual& visual);

// The pixel value of `colour` in a visual the room can draw in: opaque where the visual has alpha.
std::uint32_t PixelOf(const QColor& colour, const X11Visual& visual);

// A cursor with no pixel set, made on the screen of `drawable`: the pointer hidden. The caller
// frees it.
xcb_cursor_t BlankCursor(xcb_window_t drawable);
