#pragma once

#include "screensaver/session_claim.h"

// The --idle watcher's claim on an X11 session: a selection of its own, as --saver holds one
// (x11_own_selection.h), on a connection of its own held for the watcher's life. Where there is
// none, it says why: no display, or another watcher.
TakenClaim ClaimX11Session();
