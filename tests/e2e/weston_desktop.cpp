#include "weston_desktop.h"

#include <QImage>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kSocket = "greeting-desktop";
constexpr auto kStartTimeout = 20s;
constexpr auto kScreenshotTimeout = 10s;
constexpr auto kStopGrace = 5s;

// The command of process `pid` and its parent's pid, from /proc; nullopt once it is gone.
struct ProcessInfo {
  std::string command;
  pid_t parent;
};

std::optional<ProcessInfo> InfoOf(const std::filesystem::path& process) {
  std::ifstream stat(process / "stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const std::size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  ProcessInfo info{line.substr(open + 1, close - open - 1), 0};
  char state = 0;
  std::istringstream(line.substr(close + 1)) >> state >> info.parent;
  return info;
}

}  // namespace

WestonDesktop::WestonDesktop(int width, int height, Xwayland xwayland) {
  std::vector<std::string> argv{"weston",
                                "--backend=headless-backend.so",
                                "--use-pixman",
                                "--width=" + std::to_string(width),
                                "--height=" + std::to_string(height),
                                std::string("--socket=") + kSocket,
                                "--idle-time=0",
                                "--no-config",
                                "--debug"};
  if (xwayland == Xwayland::kOn) argv.push_back("--xwayland");
  weston_ = std::make_unique<x11_harness::ChildProcess>(
      argv, x11_harness::Environment()
                .Set("XDG_RUNTIME_DIR", runtime_.path().string())
                .Unset("WAYLAND_DISPLAY")
                .Unset("DISPLAY")
                .Entries());
  const std::regex listening("xserver listening on display (:[0-9]+)");
  const bool ready = x11_harness::PollUntil(kStartTimeout, [&] {
    if (weston_->WaitForExit(0ms)) return true;
    if (!std::filesystem::exists(runtime_.path() / kSocket)) return false;
    if (xwayland == Xwayland::kOff) return true;
    std::smatch display;
    const std::string log = weston_->StandardError();
    if (!std::regex_search(log, display, listening)) return false;
    x_display_ = display[1];
    return true;
  });
  if (!ready || weston_->WaitForExit(0ms)) throw std::runtime_error("Weston did not start: " + weston_->StandardError());
}

// Weston ends its own clients, Xwayland among them, when asked to end.
WestonDesktop::~WestonDesktop() { weston_->Terminate(kStopGrace); }

x11_harness::Environment WestonDesktop::Environment() const {
  x11_harness::Environment environment;
  environment.Set("WAYLAND_DISPLAY", kSocket)
      .Set("XDG_RUNTIME_DIR", runtime_.path().string())
      .Set("XDG_SESSION_TYPE", "wayland")
      .Unset("QT_QPA_PLATFORM");
  if (x_display_.empty())
    environment.Unset("DISPLAY");
  else
    environment.Set("DISPLAY", x_display_);
  return environment;
}

std::optional<pid_t> WestonDesktop::XwaylandPid() const {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto info = InfoOf(entry.path());
    if (info && info->parent == weston_->pid() && info->command == "Xwayland") return std::stoi(name);
  }
  return std::nullopt;
}

// weston-screenshooter saves into the folder it runs in, under a name of the moment.
x11_harness::Image WestonDesktop::Screenshot() const {
  for (const auto& old : std::filesystem::directory_iterator(screenshots_.path())) std::filesystem::remove(old);
  x11_harness::ChildProcess shooter({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", screenshots_.path().string()},
                                    Environment().Entries());
  const auto status = shooter.WaitForExit(kScreenshotTimeout);
  if (!status || !status->exited || status->code != 0)
    throw std::runtime_error("weston-screenshooter failed: " + shooter.StandardError());
  std::filesystem::path saved;
  for (const auto& file : std::filesystem::directory_iterator(screenshots_.path())) saved = file.path();
  const QImage shot(QString::fromStdString(saved.string()));
  if (shot.isNull()) throw std::runtime_error("weston-screenshooter saved no picture: " + shooter.StandardError());
  x11_harness::Image image(shot.width(), shot.height());
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      image.At(x, y) = {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                        static_cast<std::uint8_t>(qBlue(pixel))};
    }
  return image;
}

std::optional<x11_harness::Image> WestonDesktop::WaitForScreenshot(
    std::chrono::milliseconds timeout, const std::function<bool(const x11_harness::Image&)>& wanted) const {
  std::optional<x11_harness::Image> shot;
  if (x11_harness::PollUntil(timeout, [&] { return wanted(*(shot = Screenshot())); })) return shot;
  return std::nullopt;
}
