#pragma once

#include <chrono>

#include "screensaver/idle_source.h"

// The X server's own idle time, as the --idle watcher hears it on X11: XSync's IDLETIME counter,
// the milliseconds since the last input of any device, with an alarm the server sends when it
// reaches the time waited for. The server resets that counter for a program that resets its
// screensaver, as video players do while they play, so they hold the screensaver off. The source
// holds a connection of its own, no toolkit's. Where there is none, it says why: no display, or no
// IDLETIME.
IdleOpening OpenX11IdleSource(std::chrono::milliseconds without_input);
