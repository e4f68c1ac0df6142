/*
 * Holds what the test compositors share: the environment for their clients, waiting on
 * screenshots, and a shutdown that ends the compositor before its folders go. A derived class
 * starts its compositor and hands it over through Started; pid, socket and Environment rest on
 * what that stored. Two checks tell a greeting's Qt platform from the libraries its process has
 * mapped, and ReadScreenshot turns a saved picture into the harness's own image type.
 */
#include "wayland_desktop.h"

#include <QImage>
#include <algorithm>
#include <stdexcept>

#include "wayland/pointer.h"
#include "x11/poll_until.h"
#include "x11/processes.h"
#include "x11/recent_frames.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kStopGrace = 5s;
constexpr auto kPointerTimeout = 10s;

// Whether any of the files `pid` maps has `name` in its path.
bool Maps(const std::vector<std::string>& files, std::string_view name) {
  // A plain substring search: "platforms/libqxcb" matches a path ending in "platforms/libqxcb.so",
  // wherever Qt is installed.
  return std::ranges::any_of(files, [name](const std::string& file) { return file.find(name) != std::string::npos; });
}

}  // namespace

// The compositors end their own clients, Xwayland among them, when asked to end.
WaylandDesktop::~WaylandDesktop() {
  // Null where a derived constructor threw before Started. Ending the compositor here, ahead of
  // the members' destructors, keeps its runtime folder in place while it shuts down.
  if (compositor_) compositor_->Terminate(kStopGrace);
}

void WaylandDesktop::Started(std::unique_ptr<x11_harness::ChildProcess> compositor, std::string socket,
                             std::string x_display, std::string xauthority) {
  compositor_ = std::move(compositor);
  socket_ = std::move(socket);
  x_display_ = std::move(x_display);
  xauthority_ = std::move(xauthority);
}

void WaylandDesktop::PlugInPointer() {
  pointer_ = std::make_unique<x11_harness::ChildProcess>(
      std::vector<std::string>{wayland_harness::InputProgram().string(), "hold"}, Environment().Entries());
  // An early exit also ends the wait, so a program that fails at once does not cost the whole
  // timeout; the check after it tells the two outcomes apart.
  const bool holding = x11_harness::PollUntil(kPointerTimeout, [&] {
    return pointer_->StandardOutput().starts_with("holding\n") || pointer_->WaitForExit(0ms);
  });
  if (!holding || pointer_->WaitForExit(0ms))
    throw std::runtime_error("no pointer on the desktop: " + pointer_->StandardError());
}

x11_harness::Environment WaylandDesktop::Environment() const {
  x11_harness::Environment environment;
  // The whole path is needed because the socket lies in runtime_, while XDG_RUNTIME_DIR names
  // clients_runtime_, where a bare socket name would not be found.
  environment.Set("WAYLAND_DISPLAY", socket().string())
      .Set("XDG_RUNTIME_DIR", clients_runtime_.path().string())
      .Set("XDG_SESSION_TYPE", "wayland")
      .Unset("QT_QPA_PLATFORM")
      // The session bus of the desktop the tests run from is not this desktop's: its GNOME, if it
      // has one, would answer a watcher that asked it for the idle time.
      .Unset("DBUS_SESSION_BUS_ADDRESS");
  if (x_display_.empty())
    environment.Unset("DISPLAY");
  else
    environment.Set("DISPLAY", x_display_);
  if (!xauthority_.empty()) environment.Set("XAUTHORITY", xauthority_);
  return environment;
}

std::optional<pid_t> WaylandDesktop::XwaylandPid() const {
  // A zombie keeps its entry until it is reaped, so state Z counts as not running.
  for (const x11_harness::ProcessEntry& process : x11_harness::RunningProcesses())
    if (process.group == pid() && process.command == "Xwayland" && process.state != 'Z') return process.pid;
  return std::nullopt;
}

std::optional<x11_harness::Image> WaylandDesktop::WaitForScreenshot(
    std::chrono::milliseconds timeout, const std::function<bool(const x11_harness::Image&)>& wanted) const {
  std::optional<x11_harness::Image> shot;
  // Each try overwrites `shot`, so the picture returned is the very one `wanted` accepted; after a
  // timeout the last rejected one is dropped.
  if (x11_harness::PollUntil(timeout, [&] { return wanted(*(shot = Screenshot())); })) return shot;
  return std::nullopt;
}

bool InTheWaylandRoom(pid_t pid) {
  // Until Qt has loaded its platform plugin this is false, so poll it after starting a greeting.
  const std::vector<std::string> files = x11_harness::MappedFilesOf(pid);
  return Maps(files, "platforms/libqoffscreen") && !Maps(files, "platforms/libqxcb") &&
         !Maps(files, "platforms/libqwayland") && !Maps(files, "libQt6WaylandClient");
}

bool OnQtsX11Platform(pid_t pid) { return Maps(x11_harness::MappedFilesOf(pid), "platforms/libqxcb"); }

x11_harness::Image ReadScreenshot(const std::filesystem::path& path) {
  const QImage shot(QString::fromStdString(path.string()));
  if (shot.isNull()) throw std::runtime_error("no picture in " + path.string());
  x11_harness::Image image(shot.width(), shot.height());
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      // QImage::pixel gives 8-bit ARGB whatever the file's format; alpha is dropped, so 0xFF102030
      // becomes {16, 32, 48}.
      const QRgb pixel = shot.pixel(x, y);
      image.At(x, y) = {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                        static_cast<std::uint8_t>(qBlue(pixel))};
    }
  x11_harness::RememberFrame(image);
  return image;
}
