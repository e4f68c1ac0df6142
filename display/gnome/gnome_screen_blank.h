#pragma once

#include <chrono>
#include <optional>
#include <string>

// GNOME blanks the screen itself after its Screen Blank delay (org.gnome.desktop.session
// idle-delay, in seconds, 0 for never). Where that comes no later than the greeting would show
// after `without_input`, the line that tells the user so and the setting to change; nullopt where
// it comes later, never, or cannot be read.
std::optional<std::string> ScreenBlankNotice(std::chrono::milliseconds without_input);
