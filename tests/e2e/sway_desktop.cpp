#include "sway_desktop.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "x11/poll_until.h"
#include "x11_socket_folder.h"
#include "x_server_access.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kAccount = "greeting-desktop";
constexpr auto kStartTimeout = 20s;
constexpr auto kScreenshotTimeout = 10s;
// Many frames of an output that draws.
constexpr auto kFrameTimeout = 1s;

// sway logs these with --debug.
const std::regex kWaylandSocket("Running compositor on wayland display '([^']+)'");
constexpr const char* kXwaylandReady = "Xserver is ready";
// An X server's lock file, /tmp/.X<display>-lock.
const std::regex kXLock(R"(\.X([0-9]+)-lock)");

// The display whose lock file holds sway's process id: wlroots takes it before it starts Xwayland.
// sway's log names the display too, but Xwayland's forked child writes that line in pieces beside
// sway's own lines, and one under load read ":300" for ":3" and a timestamp. A lock file that a
// gone server left may hold a reused id too; sway's own is the newest.
std::string XDisplayLockedBy(pid_t sway) {
  std::string display;
  std::filesystem::file_time_type newest;
  for (const auto& entry : std::filesystem::directory_iterator("/tmp")) {
    const std::string name = entry.path().filename().string();
    std::smatch number;
    long owner = 0;
    if (!std::regex_match(name, number, kXLock) || !(std::ifstream(entry.path()) >> owner) || owner != sway) continue;
    std::error_code unreadable;
    const auto written = entry.last_write_time(unreadable);
    if (unreadable || (!display.empty() && written < newest)) continue;
    display = ":" + number[1].str();
    newest = written;
  }
  return display;
}

// The lines of sway's log about its Xwayland.
std::string XwaylandLines(const std::string& log) {
  std::istringstream lines(log);
  std::string line, found;
  while (std::getline(lines, line))
    if (line.find("Xwayland") != std::string::npos || line.find("xwayland") != std::string::npos ||
        line.find("Xserver") != std::string::npos ||
        line.find("xwm") != std::string::npos)
      found += line + "\n";
  return found;
}

// The test runs its clients as itself, and sway's Xwayland lets in only sway's own user. Where it
// cannot, sway's log says what became of its Xwayland.
void LetThisUserIn(const x11_harness::UnprivilegedUser& user, const std::string& x_display,
                   const x11_harness::ChildProcess& sway) {
  const auto refused = LetThisUserIntoX([&](std::vector<std::string> argv) { return user.Command(std::move(argv)); },
                                        x11_harness::Environment().Set("DISPLAY", x_display));
  if (refused)
    throw std::runtime_error("xhost could not let the test into sway's Xwayland: " + *refused +
                             "sway's log on its Xwayland:\n" + XwaylandLines(sway.StandardError()));
}

}  // namespace

SwayDesktop::SwayDesktop(int width, int height, Xwayland xwayland, int outputs, Outputs kind,
                         const std::string& settings)
    : user_(kAccount),
      outer_(kind == Outputs::kNested ? std::unique_ptr<SwayDesktop>(new SwayDesktop(Outer{}, width, height)) : nullptr) {
  std::ostringstream config;
  for (int output = 0; output < outputs; ++output)
    config << "output " << (outer_ ? "WL-" : "HEADLESS-") << output + 1 << " resolution " << width << "x" << height
           << " position " << output * width << " 0\n";
  config << "xwayland " << (xwayland == Xwayland::kOn ? "force" : "disable") << "\n" << settings << "\n";
  x11_harness::Environment environment;
  if (outer_)
    environment.Set("WLR_BACKENDS", "wayland")
        .Set("WLR_WL_OUTPUTS", std::to_string(outputs))
        .Set("WAYLAND_DISPLAY", outer_->socket().string());
  else
    environment.Set("WLR_BACKENDS", "headless")
        .Set("WLR_HEADLESS_OUTPUTS", std::to_string(outputs))
        .Set("WLR_LIBINPUT_NO_DEVICES", "1")
        .Unset("WAYLAND_DISPLAY");
  Start(config.str(), xwayland, std::move(environment));
  PlugInPointer();
}

SwayDesktop::SwayDesktop(Outer, int width, int height) : user_(kAccount) {
  std::ostringstream config;
  config << "output HEADLESS-1 resolution " << width << "x" << height << " position 0 0\n"
         << "default_border none\n"
         << "for_window [app_id=\"wlroots\"] floating enable, resize set width " << width << " px height " << height
         << " px\n"
         << "xwayland disable\n";
  Start(config.str(), Xwayland::kOff,
        std::move(x11_harness::Environment()
                      .Set("WLR_BACKENDS", "headless")
                      .Set("WLR_HEADLESS_OUTPUTS", "1")
                      .Set("WLR_LIBINPUT_NO_DEVICES", "1")
                      .Unset("WAYLAND_DISPLAY")));
}

void SwayDesktop::Start(const std::string& config, Xwayland xwayland, x11_harness::Environment environment) {
  if (xwayland == Xwayland::kOn) MakeX11SocketFolder();
  user_.Own(runtime_dir());
  const std::filesystem::path config_path = runtime_dir() / "config";
  std::ofstream(config_path) << config;
  auto sway = std::make_unique<x11_harness::ChildProcess>(
      user_.Command({"sway", "--config", config_path.string(), "--debug"}),
      environment.Set("XDG_RUNTIME_DIR", runtime_dir().string())
          .Set("WLR_RENDERER", "pixman")
          .Unset("DISPLAY")
          .Unset("SWAYSOCK")
          .Entries());
  std::string socket, x_display;
  const bool ready = x11_harness::PollUntil(kStartTimeout, [&] {
    if (sway->WaitForExit(0ms)) return true;
    const std::string log = sway->StandardError();
    std::smatch socket_found;
    if (!std::regex_search(log, socket_found, kWaylandSocket)) return false;
    socket = socket_found[1];
    if (xwayland == Xwayland::kOff) return true;
    if (log.find(kXwaylandReady) == std::string::npos) return false;
    x_display = XDisplayLockedBy(sway->pid());
    return !x_display.empty();
  });
  if (!ready || sway->WaitForExit(0ms)) throw std::runtime_error("sway did not start: " + sway->StandardError());
  if (xwayland == Xwayland::kOn) LetThisUserIn(user_, x_display, *sway);
  Started(std::move(sway), socket, x_display);
}

// wlroots' Wayland backend titles each output's window after the output.
void SwayDesktop::Unplug(const std::string& output) const {
  if (!outer_) throw std::runtime_error("only a nested output can be unplugged");
  outer_->Command("[title=\"wlroots - " + output + "\"] kill");
}

// sway names its command socket after its user and process, in its runtime folder.
void SwayDesktop::Command(const std::string& command) const { Swaymsg({command}); }

std::string SwayDesktop::Swaymsg(const std::vector<std::string>& arguments) const {
  std::string socket;
  for (const auto& entry : std::filesystem::directory_iterator(runtime_dir()))
    if (entry.path().filename().string().starts_with("sway-ipc.")) socket = entry.path().string();
  if (socket.empty()) throw std::runtime_error("sway has no command socket");
  std::vector<std::string> argv{"swaymsg"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  x11_harness::ChildProcess swaymsg(argv, Environment().Set("SWAYSOCK", socket).Entries());
  const auto status = swaymsg.WaitForExit(kStartTimeout);
  if (!status || !status->exited || status->code != 0)
    throw std::runtime_error("sway refused \"" + arguments.back() + "\": " + swaymsg.StandardError());
  return swaymsg.StandardOutput();
}

// sway 1.10's first frame on a headless output enabled again also resets the output's gamma, which
// the headless backend refuses; that frame fails, and the output draws none again, so every
// screenshot waits for ever, until a change of the output's own state commits a frame. A change of
// its render depth there and back is one no client sees. It is made only once a screenshot hangs:
// made before the failed frame, it would be lost.
void SwayDesktop::EnableOutput(const std::string& name) const {
  Command("output " + name + " enable");
  WaitUntilDrawing(name);
}

void SwayDesktop::WaitUntilDrawing(const std::string& name) const {
  const bool drawing = x11_harness::PollUntil(kStartTimeout, [&] {
    if (TryShoot(false, kFrameTimeout)) return true;
    Command("output " + name + " render_bit_depth 10");
    Command("output " + name + " render_bit_depth 8");
    return false;
  });
  if (!drawing) throw std::runtime_error("sway draws nothing since " + name + " came back");
}

// sway 1.10 calls it "power"; sway 1.7 knows only "dpms", which 1.10 still takes as an old name.
// Each reports the state by the name it knows. The outputs are listed in one JSON array, each
// object's name before its state.
bool SwayDesktop::PowerOutput(const std::string& name, bool on) const {
  const std::string state = on ? "on" : "off";
  try {
    Command("output " + name + " power " + state);
  } catch (const std::runtime_error&) {
    Command("output " + name + " dpms " + state);
  }
  const std::string outputs = Swaymsg({"-r", "-t", "get_outputs"});
  const std::size_t own = outputs.find("\"name\": \"" + name + "\"");
  if (own == std::string::npos) throw std::runtime_error("sway lists no output " + name);
  const std::size_t next = outputs.find("\"name\": ", own + 1);
  const std::string described = outputs.substr(own, next == std::string::npos ? std::string::npos : next - own);
  const std::regex powered(R"re("(power|dpms)": (true|false))re");
  std::smatch found;
  if (!std::regex_search(described, found, powered)) throw std::runtime_error("sway tells no power state of " + name);
  if ((found[2] == "true") != on) return false;
  if (on) WaitUntilDrawing(name);
  return true;
}

void SwayDesktop::TypeAKey() const {
  x11_harness::ChildProcess wtype({"wtype", "-s", "1000", "x"}, Environment().Entries());
  const auto status = wtype.WaitForExit(kStartTimeout);
  if (!status || !status->exited || status->code != 0)
    throw std::runtime_error("wtype could not type a key: " + wtype.StandardError());
}

x11_harness::Image SwayDesktop::Screenshot() const { return Shoot(false); }

x11_harness::Image SwayDesktop::ScreenshotWithPointer() const { return Shoot(true); }

x11_harness::Image SwayDesktop::Shoot(bool with_pointer) const {
  if (auto shot = TryShoot(with_pointer, kScreenshotTimeout)) return *std::move(shot);
  throw std::runtime_error("grim hung");
}

std::optional<x11_harness::Image> SwayDesktop::TryShoot(bool with_pointer, std::chrono::milliseconds timeout) const {
  const std::filesystem::path saved = screenshots_.path() / "output.ppm";
  std::filesystem::remove(saved);
  std::vector<std::string> grim_argv{"grim", "-t", "ppm", saved.string()};
  if (with_pointer) grim_argv.insert(grim_argv.begin() + 1, "-c");
  x11_harness::ChildProcess grim(grim_argv, Environment().Entries());
  const auto status = grim.WaitForExit(timeout);
  if (!status) return std::nullopt;
  if (!status->exited || status->code != 0)
    throw std::runtime_error("grim failed, " + Describe(*status) + ": " + grim.StandardError());
  return ReadScreenshot(saved);
}
