#include "kwin_desktop.h"

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "x11/poll_until.h"
#include "wayland/pointer.h"
#include "x11/x_connection.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kSocket = "greeting-desktop";
constexpr const char* kKwin = "/usr/bin/kwin_wayland";
constexpr auto kStartTimeout = 30s;

// Whether a window manager has taken the X screen: it owns the WM_S0 selection.
bool Managed(const std::string& x_display) {
  try {
    const x11_harness::XConnection x(x_display);
    return XGetSelectionOwner(x.display(), XInternAtom(x.display(), "WM_S0", False)) != None;
  } catch (const std::runtime_error&) {
    return false;  // Xwayland takes no connections yet
  }
}

// KWin starts the programs named after its options once it takes clients and its Xwayland's display
// is there, each with that display in DISPLAY; KWin 6 starts Xwayland itself only when the first X
// client connects. This one writes the display to `reported` for the harness to read.
std::filesystem::path DisplayReporter(const std::filesystem::path& folder, const std::filesystem::path& reported) {
  const std::filesystem::path reporter = folder / "report-display";
  std::ofstream(reporter) << "#!/bin/sh\nprintf '%s' \"$DISPLAY\" > '" << reported.string() << ".new' && mv '"
                          << reported.string() << ".new' '" << reported.string() << "'\n";
  std::filesystem::permissions(reporter, std::filesystem::perms::owner_all);
  return reporter;
}

std::string ReportedDisplay(const std::filesystem::path& reported) {
  std::string display;
  std::getline(std::ifstream(reported), display);
  return display;
}

// KWin offers its fake input only to the programs whose menu entry, found by the program's path,
// names the protocol among their Wayland interfaces. It reads the entries in the data folder of
// the session's home, as any desktop's menu does. KDE's frameworks 6 list no entry at all without a
// menu layout, which only Plasma installs; the one in the session's settings takes them all.
void TrustTheInputProgram(const std::filesystem::path& config_folder, const std::filesystem::path& data_folder) {
  std::filesystem::create_directories(config_folder / "menus");
  std::ofstream(config_folder / "menus" / "applications.menu")
      << "<Menu><Name>Applications</Name><DefaultAppDirs/><Include><All/></Include></Menu>\n";
  const std::filesystem::path entries = data_folder / "applications";
  std::filesystem::create_directories(entries);
  std::ofstream(entries / "wayland-input.desktop") << "[Desktop Entry]\n"
                                                      "Type=Application\n"
                                                      "Name=The tests' input\n"
                                                      "NoDisplay=true\n"
                                                      "Exec="
                                                   << wayland_harness::InputProgram().string()
                                                   << "\n"
                                                      "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n";
}

}  // namespace

// Debian's kwin_wayland carries a file capability (to raise its own limits) that a container cannot
// grant, and the kernel then refuses to run it at all; a copy, which has none, runs. It must keep the
// name, which KWin's own Qt platform checks. Without a GPU, KWin's OpenGL would be llvmpipe, which
// takes about a core by itself; it composites with QPainter instead, as Weston and sway here draw
// with pixman.
KwinDesktop::KwinDesktop(int width, int height) {
  const std::filesystem::path kwin = home_.path() / "kwin_wayland";
  std::filesystem::copy_file(kKwin, kwin);
  const std::filesystem::path data_folder = home_.path() / ".local" / "share";
  const std::filesystem::path config_folder = home_.path() / ".config";
  TrustTheInputProgram(config_folder, data_folder);
  const std::filesystem::path reported = home_.path() / "display";
  auto session = std::make_unique<x11_harness::ChildProcess>(
      std::vector<std::string>{"dbus-run-session", "--", kwin.string(), "--virtual", "--width", std::to_string(width),
                               "--height", std::to_string(height), "--xwayland", "--socket", kSocket,
                               "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
                               DisplayReporter(home_.path(), reported).string()},
      x11_harness::Environment()
          .Set("XDG_RUNTIME_DIR", runtime_dir().string())
          .Set("HOME", home_.path().string())
          .Set("XDG_CONFIG_HOME", config_folder.string())
          .Set("XDG_DATA_HOME", data_folder.string())
          .Set("KWIN_COMPOSE", "Q")
          .Unset("WAYLAND_DISPLAY")
          .Unset("DISPLAY")
          .Entries());
  std::string x_display;
  const bool ready = x11_harness::PollUntil(kStartTimeout, [&] {
    if (session->WaitForExit(0ms)) return true;
    if (x_display.empty()) x_display = ReportedDisplay(reported);
    return !x_display.empty() && Managed(x_display);
  });
  if (!ready || session->WaitForExit(0ms)) throw std::runtime_error("KWin did not start: " + session->StandardError());
  Started(std::move(session), kSocket, x_display);
  PlugInPointer();
}

x11_harness::Image KwinDesktop::Screenshot() const {
  throw std::runtime_error("KWin shows its output to no program it does not trust by its own settings");
}
