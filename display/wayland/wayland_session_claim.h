#pragma once

#include "screensaver/session_claim.h"

// The --idle watcher's claim on a Wayland session: the idle watcher's lock in XDG_RUNTIME_DIR
// (saver_claim.h), beside the one its own screensaver takes. Where there is none, it says why:
// another watcher, or a runtime folder it cannot be held in.
TakenClaim ClaimWaylandSession();
