#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "greeting_session.h"
#include "x11/image.h"
#include "x11/x_connection.h"

// The items as the room the X server composites holds them: each a window of its own inside the
// greeting's, which the server places, whatever an item above shows over it.

// Which item windows are which, bottom to top as the greeting stacks them.
inline constexpr std::size_t kGreetingWindow = 0, kPhraseWindow = 1, kClockWindow = 2, kFirstSnowWindow = 3,
                             kCrawlerWindow = 9;

// The item windows of the greeting `pid`: the children of its one window that holds all ten, bottom
// to top; empty until they are all there.
std::vector<x11_harness::XWindow> ItemWindows(x11_harness::XConnection& connection, pid_t pid);
std::vector<x11_harness::XWindow> WaitForItemWindows(x11_harness::XConnection& connection, pid_t pid);
// The session's, once they are all there; none in the portable room, which the greeting takes on
// any screen but a 24-bit one and which draws every item in its one window.
std::vector<x11_harness::XWindow> WaitForItemWindows(GreetingSession& session);

// Each item's box, in the coordinates of `area`'s top-left corner; nullopt for one already gone.
std::vector<std::optional<x11_harness::Rect>> BoxesIn(x11_harness::XConnection& connection,
                                                      const std::vector<x11_harness::XWindow>& items,
                                                      const x11_harness::Rect& area);
