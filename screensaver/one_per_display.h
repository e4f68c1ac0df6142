#pragma once

#include <string_view>

// One screensaver covers a display at a time: a second one would only hide the first, and two
// would both have to be ended. The one already running stays, and the newcomer says so and ends
// with status 1. Each room asks its display whether one is there by that display's own means.
inline constexpr std::string_view kSaverAlreadyRuns = "a screensaver of the greeting already runs on this display";

// The same for the idle watcher (--idle): one in a session, which is one display. A second would
// start a second screensaver over the first one's.
inline constexpr std::string_view kIdleWatcherAlreadyRuns = "an idle watcher of the greeting already runs in this session";
