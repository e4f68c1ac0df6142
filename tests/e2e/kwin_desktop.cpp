#include "kwin_desktop.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "x11/poll_until.h"
#include "x11/process_table.h"
#include "x11/x_connection.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kSocket = "greeting-desktop";
constexpr const char* kKwin = "/usr/bin/kwin_wayland";
constexpr auto kStartTimeout = 30s;
constexpr auto kStopGrace = 5s;

// Whether a window manager has taken the X screen: it owns the WM_S0 selection.
bool ManagedBy(const std::string& display_name) {
  try {
    const x11_harness::XConnection x(display_name);
    return XGetSelectionOwner(x.display(), XInternAtom(x.display(), "WM_S0", False)) != None;
  } catch (const std::runtime_error&) {
    return false;  // Xwayland does not take connections yet
  }
}

}  // namespace

// Debian's kwin_wayland carries a file capability (to raise its own limits) that a container cannot
// grant, and the kernel then refuses to run it at all; a copy, which has none, runs.
KwinDesktop::KwinDesktop(int width, int height) {
  const std::filesystem::path kwin = home_.path() / "kwin_wayland";
  std::filesystem::copy_file(kKwin, kwin);
  session_ = std::make_unique<x11_harness::ChildProcess>(
      std::vector<std::string>{"dbus-run-session", "--", kwin.string(), "--virtual", "--width", std::to_string(width),
                               "--height", std::to_string(height), "--xwayland", "--socket", kSocket,
                               "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"},
      x11_harness::Environment()
          .Set("XDG_RUNTIME_DIR", runtime_.path().string())
          .Set("HOME", home_.path().string())
          .Set("XDG_CONFIG_HOME", (home_.path() / ".config").string())
          .Unset("WAYLAND_DISPLAY")
          .Unset("DISPLAY")
          .Entries());
  const bool ready = x11_harness::PollUntil(kStartTimeout, [&] {
    if (session_->WaitForExit(0ms)) return true;
    if (x_display_.empty()) {
      const auto xwayland = XwaylandPid();
      if (!xwayland) return false;
      for (const std::string& argument : x11_harness::CommandLineOf(*xwayland))
        if (argument.starts_with(":")) x_display_ = argument;
    }
    return !x_display_.empty() && ManagedBy(x_display_);
  });
  if (!ready || session_->WaitForExit(0ms)) throw std::runtime_error("KWin did not start: " + session_->StandardError());
}

// KWin ends Xwayland when asked to end; the session bus goes with it.
KwinDesktop::~KwinDesktop() { session_->Terminate(kStopGrace); }

x11_harness::Environment KwinDesktop::Environment() const {
  x11_harness::Environment environment;
  environment.Set("WAYLAND_DISPLAY", kSocket)
      .Set("XDG_RUNTIME_DIR", runtime_.path().string())
      .Set("XDG_SESSION_TYPE", "wayland")
      .Set("DISPLAY", x_display_)
      .Unset("QT_QPA_PLATFORM");
  return environment;
}

std::optional<pid_t> KwinDesktop::XwaylandPid() const {
  const std::vector<pid_t> session = x11_harness::DescendantsOf(session_->pid());
  for (const x11_harness::ProcessEntry& process : x11_harness::RunningProcesses())
    if (process.command == "Xwayland" && std::ranges::find(session, process.pid) != session.end())
      return process.pid;
  return std::nullopt;
}
