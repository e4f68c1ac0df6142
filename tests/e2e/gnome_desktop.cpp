#include "gnome_desktop.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string_view>

#include "items_on_screen.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11_socket_folder.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kAccount = "greeting-desktop";
constexpr const char* kSocket = "greeting-desktop";
// The session that GNOME's session manager runs: one of no programs, for the shell is started
// beside it, not by it.
constexpr const char* kSessionName = "greeting-tests";
constexpr auto kStartTimeout = 30s;
constexpr int kCallTimeoutMs = 10000;
// The shell logs its Xwayland's display as it starts it, and the end of its start-up.
const std::regex kXDisplay("Using public X11 display (:[0-9]+)");
// What the shell logs once its startup is over: the Overview it opens with has finished opening,
// and it has lifted the clip that kept its windows and desktops to the primary monitor meanwhile.
constexpr const char* kStartupComplete = "GNOME Shell started at";
// evdev's codes of the left button and of a key no client here takes for anything.
constexpr int kLeftButton = 0x110;
constexpr int kLeftShift = 42;
// The pointer's arrow, its black body below and right of its tip.
constexpr int kArrowWidth = 8, kArrowHeight = 12;

const QString kShell = "org.gnome.Shell";
const QString kProperties = "org.freedesktop.DBus.Properties";
const QString kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
const QString kIdleMonitor = "org.gnome.Mutter.IdleMonitor";
const QString kSessionManager = "org.gnome.SessionManager";
// GNOME's session manager's flag of an inhibitor of idleness.
constexpr uint kInhibitIdle = 8;

// The session bus's own settings, which let the test's user in beside the shell's.
void WriteBusSettings(const std::filesystem::path& path) {
  std::ofstream(path) << "<busconfig>\n"
                         "  <include>/usr/share/dbus-1/session.conf</include>\n"
                         "  <policy context=\"default\"><allow user=\""
                      << geteuid() << "\"/></policy>\n</busconfig>\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
}

std::string Read(const std::filesystem::path& path) {
  std::string text;
  std::getline(std::ifstream(path), text);
  return text;
}

// The cookie the shell writes for its Xwayland in its runtime folder, .mutter-Xwaylandauth.XXXXXX.
std::string XwaylandCookie(const std::filesystem::path& runtime) {
  for (const auto& entry : std::filesystem::directory_iterator(runtime))
    if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) return entry.path().string();
  return "";
}

// An empty session for GNOME's session manager, under the configuration of `user`, whose folders
// they stay, for dconf writes the session's settings beside it.
void WriteSession(const std::filesystem::path& home, const x11_harness::UnprivilegedUser& user) {
  std::filesystem::path folder = home;
  for (const char* below : {".config", "gnome-session", "sessions"}) {
    folder /= below;
    std::filesystem::create_directory(folder);
    user.Own(folder);
  }
  std::ofstream(folder / (std::string(kSessionName) + ".session"))
      << "[GNOME Session]\nName=" << kSessionName << "\nRequiredComponents=\n";
}

// Whether every monitor right of the primary shows what the primary does in its lower half, below
// the top bar and the notifications: the same desktop background on monitors of the same size.
bool SameDesktopOnEveryMonitor(const x11_harness::Image& shot, int width, int height, int monitors) {
  const x11_harness::Rect lower{0, height / 2, width, height - height / 2};
  for (int monitor = 1; monitor < monitors; ++monitor)
    for (int y = lower.top; y < lower.bottom(); ++y)
      for (int x = lower.left; x < lower.right(); ++x)
        if (shot.At(monitor * width + x, y) != shot.At(x, y)) return false;
  return true;
}

// Each desktop's connection has a name of its own among this process's connections.
QString ConnectionName(const void* desktop) {
  return QString("greeting-desktop-%1").arg(reinterpret_cast<quintptr>(desktop));
}

}  // namespace

// The shell runs as an unprivileged user, as on a desktop, with a session bus of its own. With no
// system bus it finds systemd's seats in /run and then dies wanting logind, and GNOME's session
// manager will not start; that bus is the session bus too, where nothing answers for logind and
// both go on without it. It starts in its
// Overview, which the test closes, and its hot corner would open the Overview again whenever the
// pointer passes the monitor's top left corner: it is off in the session's settings, written before
// the shell starts. It is ready in 1 to 2 s. It draws on the CPU: a greeting that animates
// takes it from a sixth to half of a core (GNOME Shell 43 more than 48), and screenshots polled one
// after another nearly a whole core. Each --virtual-monitor is one more monitor, placed right of
// the one before. Without GDM the shell warns in a notification, once a home, that it cannot lock
// the screen: shown before a full-screen window maps, it stays above that window for its 4 s, so
// this home has had its warning.
// GNOME's session manager, where the session has one, starts before the shell, as on a desktop,
// so that Mutter's idle monitor finds it as it starts. It asks systemd's user manager to run the
// session first, finds none on this bus and runs the session itself (GNOME 43 would do that at once
// with --builtin, which 48 no longer has); with a session file that names no program, and no
// check of the GPU, which it would make on a display it has not, it only keeps the session's
// inhibitors. It listens for its clients in /tmp/.ICE-unix, which must be root's and open to all.
GnomeDesktop::GnomeDesktop(int width, int height, const GnomeSession& session) : user_(kAccount), bus_(ConnectionName(this)) {
  MakeX11SocketFolder();
  user_.Own(runtime_dir());
  user_.Own(home_.path());
  user_.Own(screenshots_.path());
  const std::filesystem::path settings = home_.path() / "bus.conf";
  WriteBusSettings(settings);
  const std::filesystem::path address = runtime_dir() / "bus-address";
  std::string script =
      "printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > '" + address.string() + ".new' && mv '" + address.string() + ".new' '" +
      address.string() + "' && gsettings set org.gnome.desktop.interface enable-hot-corners false && "
      "mkdir -p \"$HOME/.local/share/gnome-shell\" && touch \"$HOME/.local/share/gnome-shell/lock-warning-shown\" && "
      "export DBUS_SYSTEM_BUS_ADDRESS=\"$DBUS_SESSION_BUS_ADDRESS\" && ";
  if (session.session_manager) {
    MakeIceSocketFolder();
    WriteSession(home_.path(), user_);
    script += std::string("{ gnome-session --disable-acceleration-check --session=") + kSessionName +
              " & } && gdbus wait --session --timeout 10 org.gnome.SessionManager && ";
  }
  script += "exec gnome-shell --wayland --headless";
  for (int monitor = 0; monitor < session.monitors; ++monitor)
    script += " --virtual-monitor " + std::to_string(width) + "x" + std::to_string(height);
  script += std::string(" --wayland-display ") + kSocket;
  auto shell = std::make_unique<x11_harness::ChildProcess>(
      user_.Command({"dbus-run-session", "--config-file=" + settings.string(), "--", "sh", "-c", script}),
      x11_harness::Environment()
          .Set("XDG_RUNTIME_DIR", runtime_dir().string())
          .Set("HOME", home_.path().string())
          .Unset("XDG_CONFIG_HOME")
          .Unset("XDG_DATA_HOME")
          .Unset("WAYLAND_DISPLAY")
          .Unset("DISPLAY")
          .Unset("XAUTHORITY")
          .Unset("DBUS_SESSION_BUS_ADDRESS")
          .Entries());
  // Ready once the shell has logged the end of its startup and answers on its bus with its Overview
  // open. Closing the Overview before then can leave the startup unfinished for good: when the
  // shell draws its next frame only after the closing's animation time, as under load, the Overview
  // is hidden before it was ever laid out, its opening never ends, and every monitor but the
  // primary shows the shell's plain (40, 40, 40) grey over all windows and desktops, and a clear
  // pane of the shell's own stays over every monitor, takes every click and shows the shell's
  // pointer over any window.
  std::optional<QDBusConnection> bus;
  const auto overview_active = [&]() -> std::optional<bool> {
    try {
      return Call(kShell, "/org/gnome/Shell", kProperties, "Get", {kShell, "OverviewActive"})
          .value<QDBusVariant>()
          .variant()
          .toBool();
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  };
  const bool answering = x11_harness::PollUntil(kStartTimeout, [&] {
    if (shell->WaitForExit(0ms)) return true;
    if (!bus) {
      const std::string found = Read(address);
      if (found.empty()) return false;
      bus = QDBusConnection::connectToBus(QString::fromStdString(found), bus_);
    }
    return shell->StandardError().find(kStartupComplete) != std::string::npos && overview_active() == true;
  });
  if (!answering || shell->WaitForExit(0ms) || !bus->isConnected())
    throw std::runtime_error("GNOME Shell did not start: " + shell->StandardError());
  bus_address_ = Read(address);
  SetOverviewActive(false);
  if (!x11_harness::PollUntil(kStartTimeout, [&] { return overview_active() == false; }))
    throw std::runtime_error("GNOME Shell kept its Overview open");
  // Mutter's idle monitor, which the idle watcher asks, answers in the shell's own process.
  Call(kIdleMonitor, "/org/gnome/Mutter/IdleMonitor/Core", kIdleMonitor, "GetIdletime", {});
  // The shell takes screenshots only for the programs that own a screenshot tool's name.
  if (!bus->registerService("org.gnome.Screenshot")) throw std::runtime_error("the screenshot tool's name is taken");
  // The desktop backgrounds of the other monitors fade in once the startup is over.
  if (!x11_harness::PollUntil(kStartTimeout,
                              [&] { return SameDesktopOnEveryMonitor(Screenshot(), width, height, session.monitors); }))
    throw std::runtime_error("GNOME Shell did not show its desktop on every monitor");

  std::smatch x_display;
  const std::string log = shell->StandardError();
  const std::string xauthority = XwaylandCookie(runtime_dir());
  if (!std::regex_search(log, x_display, kXDisplay) || xauthority.empty())
    throw std::runtime_error("GNOME Shell started no Xwayland: " + log);
  Started(std::move(shell), kSocket, x_display[1], xauthority);

  // One remote-desktop session for the whole test: its keyboard and its pointer each appear on
  // their first event, which they lose, so a tap of Shift and a first move make them before the
  // test's own events. Absolute motion would need a screencast of the session; relative motion
  // needs none.
  remote_desktop_ = Call(kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop, "CreateSession", {})
                        .value<QDBusObjectPath>()
                        .path();
  Call(kRemoteDesktop, remote_desktop_, kRemoteDesktop + ".Session", "Start", {});
  TapKey(kLeftShift);
  // The pointer starts wherever the shell puts it; pushed against the top left corner it is at (0, 0).
  for (int move = 0; move < 2; ++move) Notify("NotifyPointerMotionRelative", {-2.0 * width * session.monitors, -2.0 * height});
}

GnomeDesktop::~GnomeDesktop() { QDBusConnection::disconnectFromBus(bus_); }

QVariant GnomeDesktop::Call(const QString& service, const QString& path, const QString& interface,
                            const QString& method, const QVariantList& arguments) const {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = QDBusConnection(bus_).call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage)
    throw std::runtime_error("GNOME Shell refused " + method.toStdString() + ": " + reply.errorMessage().toStdString());
  return reply.arguments().value(0);
}

x11_harness::Environment GnomeDesktop::SessionEnvironment() const {
  return Environment().Set("DBUS_SESSION_BUS_ADDRESS", bus_address_).Set("HOME", home_.path().string());
}

x11_harness::Environment GnomeDesktop::X11SessionEnvironment() const {
  return SessionEnvironment().Unset("WAYLAND_DISPLAY").Set("XDG_SESSION_TYPE", "x11");
}

std::unique_ptr<x11_harness::ChildProcess> GnomeDesktop::InhibitIdle() const {
  auto inhibitor = std::make_unique<x11_harness::ChildProcess>(
      std::vector<std::string>{"gnome-session-inhibit", "--inhibit", "idle", "--reason", "a video plays", "sleep",
                               "infinity"},
      SessionEnvironment().Entries());
  if (!x11_harness::PollUntil(kStartTimeout, [&] { return IdleInhibited() || inhibitor->WaitForExit(0ms); }) ||
      inhibitor->WaitForExit(0ms))
    throw std::runtime_error("GNOME's session manager took no inhibitor: " + inhibitor->StandardError());
  return inhibitor;
}

bool GnomeDesktop::IdleInhibited() const {
  return Call(kSessionManager, "/org/gnome/SessionManager", kSessionManager, "IsInhibited", {kInhibitIdle}).toBool();
}

void GnomeDesktop::SetScreenBlankDelay(int seconds) const {
  x11_harness::ChildProcess setting(
      {"gsettings", "set", "org.gnome.desktop.session", "idle-delay", std::to_string(seconds)},
      SessionEnvironment().Entries());
  const std::optional<x11_harness::ExitStatus> status = setting.WaitForExit(std::chrono::milliseconds(kCallTimeoutMs));
  if (!status || !status->exited || status->code != 0)
    throw std::runtime_error("GNOME's Screen Blank delay was not set: " + setting.StandardError());
}

void GnomeDesktop::Notify(const QString& method, const QVariantList& arguments) const {
  Call(kRemoteDesktop, remote_desktop_, kRemoteDesktop + ".Session", method, arguments);
}

void GnomeDesktop::MovePointer(x11_harness::Point point) {
  Notify("NotifyPointerMotionRelative",
         {static_cast<double>(point.x - pointer_.x), static_cast<double>(point.y - pointer_.y)});
  pointer_ = point;
}

void GnomeDesktop::Click() {
  Notify("NotifyPointerButton", {kLeftButton, true});
  Notify("NotifyPointerButton", {kLeftButton, false});
}

void GnomeDesktop::TapKey(int code) {
  Notify("NotifyKeyboardKeycode", {static_cast<uint>(code), true});
  Notify("NotifyKeyboardKeycode", {static_cast<uint>(code), false});
}

void GnomeDesktop::SetOverviewActive(bool active) {
  Call(kShell, "/org/gnome/Shell", kProperties, "Set", {kShell, "OverviewActive", QVariant::fromValue(QDBusVariant(active))});
}

x11_harness::Image GnomeDesktop::Screenshot() const { return Shoot(false); }

x11_harness::Image GnomeDesktop::ScreenshotWithPointer() const { return Shoot(true); }

x11_harness::Image GnomeDesktop::Shoot(bool with_pointer) const {
  const std::filesystem::path file = screenshots_.path() / "shot.png";
  if (!Call(kShell, "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot", "Screenshot",
            {with_pointer, false, QString::fromStdString(file.string())})
           .toBool())
    throw std::runtime_error("GNOME Shell took no screenshot");
  x11_harness::Image shot = ReadScreenshot(file);
  std::filesystem::remove(file);
  return shot;
}

bool PointerDrawnAt(const x11_harness::Image& shot, x11_harness::Point tip) {
  return x11_harness::FindPixel(shot, {tip.x, tip.y, kArrowWidth, kArrowHeight}, IsGreetingInk).has_value();
}
