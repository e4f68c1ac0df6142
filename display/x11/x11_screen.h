#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <cstdint>

// The X server behind Qt's xcb platform, as the X11 room sees it. Every X11 call of the program
// lives in this folder.

// Whether the X11 room can run here: Qt runs on X11, and the screen's root visual, which Qt gives
// every window it makes, is 24-bit TrueColor with its pixels laid out as Qt's RGB32 images, so an
// image Qt paints goes to the server as it is.
bool X11RoomFits();

// The depth of the room's windows and of the pixmaps it draws their captions in.
inline constexpr std::uint8_t kX11RoomDepth = 24;

// Qt's connection to the X server, where X11RoomFits.
xcb_connection_t* X11Connection();

// The pixel value of `colour` on that screen, where X11RoomFits.
std::uint32_t PixelOf(const QColor& colour);
