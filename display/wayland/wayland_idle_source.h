#pragma once

#include <chrono>

#include "screensaver/idle_source.h"

// The Wayland compositor's own idle signal, as the --idle watcher hears it on desktops other than
// GNOME: an idle notification on the seat, through ext-idle-notify (ext_idle_notifier_v1: sway
// 1.10, KWin 5.27 and 6, Hyprland, labwc, niri) or, where it is missing, KDE's idle protocol
// (org_kde_kwin_idle: sway 1.7). The compositor holds it off for as long as an idle inhibitor is
// active, as a video player holds one while it plays; the watcher asks nothing for that. The
// source holds a connection of its own, which never waits on the socket but at the start, and
// then no longer than the room would (kAnswerTime). Where there is none, it says why: no
// compositor, one that does not answer, neither protocol, no seat.
IdleOpening OpenWaylandIdleSource(std::chrono::milliseconds without_input);
