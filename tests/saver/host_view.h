#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "item_windows.h"
#include "x11/child_process.h"
#include "x11/image.h"
#include "x11/x_connection.h"

// The greeting inside a host's window, as a screensaver daemon or its settings' preview starts it.

// The greeting started as a host starts it, on `display_name`, with `arguments` after its name and
// XSCREENSAVER_WINDOW set to `saver_window`, or unset where nullopt, and the signals
// `at_start` names blocked and ignored, as the host left them.
x11_harness::ChildProcess StartHostedGreeting(const std::string& display_name,
                                              const std::vector<std::string>& arguments,
                                              const std::optional<std::string>& saver_window,
                                              const x11_harness::SignalsAtStart& at_start = {});

// A window's id as xscreensaver writes it into XSCREENSAVER_WINDOW, and in decimal.
std::string Hex(x11_harness::XWindow window);
std::string Decimal(x11_harness::XWindow window);

// Where `window` shows on the screen; nullopt once it is gone.
std::optional<x11_harness::Rect> AreaOf(x11_harness::XConnection& connection, x11_harness::XWindow window);

// Takes screenshots of `area` until `wanted` accepts one; nullopt if none does within `timeout`.
std::optional<x11_harness::Image> WaitForView(x11_harness::XConnection& connection, const x11_harness::Rect& area,
                                              std::chrono::milliseconds timeout,
                                              const std::function<bool(const x11_harness::Image&)>& wanted);

// Expects the greeting's scene in `area` of the screen, a host's window of `host_colour`, as a person
// would see it there: the sky to every edge with nothing of the host's window left, the clock and the
// greeting drawn, and the crawler running along the top edge at its pace.
void ExpectSceneRunsIn(x11_harness::XConnection& connection, const x11_harness::Rect& area,
                       x11_harness::Rgb host_colour);

// Expects every window the process `pid` has mapped to lie inside `host`: it shows nothing of its
// own beside it, no top-level window among them. Its toolkit's unmapped helpers may stand elsewhere.
void ExpectShowsOnlyInside(x11_harness::XConnection& connection, pid_t pid, x11_harness::XWindow host);
