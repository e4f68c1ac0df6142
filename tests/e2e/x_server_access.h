#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "x11/environment.h"

// Lets this program's own user into the X server that `environment` names (its DISPLAY, and its
// XAUTHORITY where the server lets in only the clients that show its cookie), so that this
// program's connections need neither: xhost, run as `as_user` wraps its command, adds the user to
// the server's own list. Returns what xhost said where it could not; nullopt once the user is in.
std::optional<std::string> LetThisUserIntoX(
    const std::function<std::vector<std::string>(std::vector<std::string>)>& as_user,
    const x11_harness::Environment& environment);
