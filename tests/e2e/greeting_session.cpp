/*
 * Brings up an X server, a connection to it, a window manager if asked for and then the greeting,
 * and afterwards lets a test look at the screen and change it. The constructor does the waiting
 * for the start: once it returns, window_ is a mapped window of the program's process, which the
 * geometry check relies on. Screenshots and geometry are read through the session's one
 * connection, while changes to the screen go by the server's display name.
 */
#include "greeting_session.h"

#include <cstdlib>
#include <stdexcept>

#include "x11/desktop_settings.h"
#include "x11/map_watcher.h"
#include "x11/poll_until.h"
#include "x11/screen_mode.h"
#include "x11/screenshot.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;
using x11_harness::ChildProcess;
using x11_harness::Image;

namespace {

constexpr auto kMapTimeout = 20s;

int ScreenDepth(const SessionSetup& setup) {
  if (setup.screen_depth) return *setup.screen_depth;
  const char* depth = std::getenv("GREETING_SCREEN_DEPTH");
  return depth != nullptr ? std::atoi(depth) : x11_harness::XvfbServer::kTrueColorDepth;
}

SessionSetup OnDesktop(Desktop desktop) {
  SessionSetup setup;
  setup.desktop = desktop;
  return setup;
}

}  // namespace

void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

void PrintTo(Desktop desktop, std::ostream* out) { *out << (desktop == Desktop::kOpenbox ? "Openbox" : "BareServer"); }

GreetingSession::GreetingSession(ScreenSize size, Desktop desktop) : GreetingSession(size, OnDesktop(desktop)) {}

// Members initialise in the order the class declares them, which this list needs: the depth is
// settled before the server takes it, and the server runs before the connection asks for its
// display name.
GreetingSession::GreetingSession(ScreenSize size, SessionSetup setup)
    : screen_depth_(ScreenDepth(setup)),
      server_(setup.largest_screen.value_or(size).width, setup.largest_screen.value_or(size).height, screen_depth_),
      connection_(server_.display_name()) {
  if (setup.largest_screen) SetScreenSize(size);
  if (setup.desktop_dpi) x11_harness::SetDesktopDpi(connection_, *setup.desktop_dpi);
  if (setup.desktop == Desktop::kOpenbox) window_manager_.emplace(server_.display_name(), connection_);
  x11_harness::MapWatcher watcher(connection_);  // before the start, so the map cannot go unseen
  started_at_ = std::chrono::steady_clock::now();
  program_ = std::make_unique<ChildProcess>(
      setup.command, setup.environment.Set("DISPLAY", server_.display_name()).Set("QT_QPA_PLATFORM", "xcb").Entries());
  // Waiting in slices of 100 ms, 200 of them for the 20 s, lets a program that ends early be
  // reported soon after, with its status and stderr, instead of at the timeout.
  for (auto waited = 0ms; waited < kMapTimeout; waited += 100ms) {
    if (const auto window = watcher.WaitForWindowOf(program_->pid(), 100ms)) {
      window_ = *window;
      shown_at_ = std::chrono::steady_clock::now();
      return;
    }
    // Asked only after the window was looked for, so a window seen in the same slice as the exit
    // still counts as shown.
    if (const auto status = program_->WaitForExit(0ms))
      throw std::runtime_error("the greeting ended before showing its window, " + Describe(*status) + ": " +
                               program_->StandardError());
  }
  throw std::runtime_error("the greeting's window did not appear: " + program_->StandardError());
}

Image GreetingSession::Screenshot() { return x11_harness::TakeScreenshot(connection_); }

std::optional<Image> GreetingSession::WaitForScreenshot(std::chrono::milliseconds timeout,
                                                        const std::function<bool(const Image&)>& wanted) {
  std::optional<Image> shot;
  // The lambda stores each shot before judging it, so the caller gets the very image that was
  // accepted, not a later one.
  if (x11_harness::PollUntil(timeout, [&] { return wanted(*(shot = Screenshot())); })) return shot;
  return std::nullopt;
}

bool GreetingSession::RunsFor(std::chrono::milliseconds period) { return !program_->WaitForExit(period); }

void GreetingSession::SetScreenSize(ScreenSize size) {
  x11_harness::SetScreenSize(server_.display_name(), size.width, size.height);
}

void GreetingSession::SwitchScreenOff() {
  x11_harness::SwitchScreenOff(server_.display_name(), connection_.width(), connection_.height());
}

bool GreetingSession::WaitUntilWindowCoversScreen(std::chrono::milliseconds timeout) {
  // Fixed once on entry, while the window's geometry is read anew at each poll.
  const x11_harness::WindowGeometry screen{0, 0, connection_.width(), connection_.height(), 0};
  return x11_harness::PollUntil(timeout, [&] { return GeometryOf(connection_, window_) == screen; });
}
