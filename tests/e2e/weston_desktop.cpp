/*
 * Runs a headless Weston as a child process and takes pictures of its output. The constructor
 * writes a config, launches Weston in the desktop's runtime folder and polls until the socket and,
 * where asked, the X display are there; only then does Started get the process, socket name and
 * display. Screenshot runs a second child against that Weston and reads back the file it leaves in
 * screenshots_.
 */
#include "weston_desktop.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace {

// Looked up inside XDG_RUNTIME_DIR, so one fixed name serves desktops whose runtime folders
// differ.
constexpr const char* kSocket = "greeting-desktop";
constexpr auto kStartTimeout = 20s;
constexpr auto kScreenshotTimeout = 10s;

// Weston's shell without its panel. Headless, Weston 14 (Debian 13) places every full-screen window
// below its panel, its own terminal's too, where Weston 10 (Debian 12) puts it above; what the tests
// judge is the greeting filling the output as its compositor gives it to full-screen windows.
std::filesystem::path ShellWithoutPanel(const std::filesystem::path& folder) {
  const std::filesystem::path config = folder / "weston.ini";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Weston is given its path.
  std::ofstream(config) << "[shell]\npanel-position=none\n";
  return config;
}

}  // namespace

WestonDesktop::WestonDesktop(int width, int height, Xwayland xwayland) {
  // Idle time 0 keeps the output from blanking during long waits; --debug lets
  // weston-screenshooter in.
  std::vector<std::string> argv{"weston",
                                "--backend=headless-backend.so",
                                "--use-pixman",
                                "--width=" + std::to_string(width),
                                "--height=" + std::to_string(height),
                                std::string("--socket=") + kSocket,
                                "--idle-time=0",
                                "--config=" + ShellWithoutPanel(runtime_dir()).string(),
                                "--debug"};
  if (xwayland == Xwayland::kOn) argv.push_back("--xwayland");
  auto weston = std::make_unique<x11_harness::ChildProcess>(argv, x11_harness::Environment()
                                                                      .Set("XDG_RUNTIME_DIR", runtime_dir().string())
                                                                      .Unset("WAYLAND_DISPLAY")
                                                                      .Unset("DISPLAY")
                                                                      .Entries());
  const std::regex listening("xserver listening on display (:[0-9]+)");
  std::string x_display;
  const bool ready = x11_harness::PollUntil(kStartTimeout, [&] {
    // An early exit also ends the wait, so a failed start is reported at once rather than after 20
    // s; the check after the poll tells it from success.
    if (weston->WaitForExit(0ms)) return true;
    if (!std::filesystem::exists(runtime_dir() / kSocket)) return false;
    if (xwayland == Xwayland::kOff) return true;
    std::smatch display;
    // Kept in a named string because the match holds iterators into it.
    const std::string log = weston->StandardError();
    if (!std::regex_search(log, display, listening)) return false;
    x_display = display[1];
    return true;
  });
  if (!ready || weston->WaitForExit(0ms)) throw std::runtime_error("Weston did not start: " + weston->StandardError());
  // x_display is still empty here when Xwayland is off.
  Started(std::move(weston), kSocket, x_display);
}

// weston-screenshooter saves into the folder it runs in, under a name of the moment.
x11_harness::Image WestonDesktop::Screenshot() const {
  // Emptied first, so that the first entry found below is the new picture.
  for (const auto& old : std::filesystem::directory_iterator(screenshots_.path())) std::filesystem::remove(old);
  // The folder travels as $0, so its path needs no quoting; exec makes the status that of the
  // screenshooter, not of the shell.
  x11_harness::ChildProcess shooter({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", screenshots_.path().string()},
                                    Environment().Entries());
  const auto status = shooter.WaitForExit(kScreenshotTimeout);
  if (!status || !status->exited || status->code != 0)
    throw std::runtime_error("weston-screenshooter failed: " + shooter.StandardError());
  const std::filesystem::directory_iterator saved(screenshots_.path());
  if (saved == std::filesystem::directory_iterator())
    throw std::runtime_error("weston-screenshooter saved no picture: " + shooter.StandardError());
  return ReadScreenshot(saved->path());
}
