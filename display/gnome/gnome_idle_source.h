#pragma once

#include <chrono>
#include <optional>

#include "screensaver/idle_source.h"

// GNOME's idle signal, on Wayland and on X11 alike: Mutter's idle monitor on the session bus, whose
// idle watch fires each time the user has been idle for its interval, and again after input. Mutter
// holds the watch back while GNOME's session manager says an application inhibits idleness (a video
// that plays), and starts the interval anew when the last such inhibitor is released, as it does
// for GNOME's own Screen Blank. The source marks the session as watched by a name of its own on
// the bus. nullopt where GNOME offers no idle monitor (no session bus, or no Mutter on it), so that
// another desktop's source may be tried; else the source, or why there is none.
// The name on the session bus by which a watcher marks its session.
inline constexpr const char* kGnomeIdleWatcherName = DESKTOP_ID ".IdleWatcher";

std::optional<IdleOpening> OpenGnomeIdleSource(std::chrono::milliseconds without_input);
