#include "desktop_rows.h"

#include <optional>
#include <stdexcept>

#include "gnome_desktop.h"
#include "kwin_desktop.h"
#include "sway_desktop.h"
#include "weston_desktop.h"
#include "x11/compositor.h"
#include "x11/screenshot.h"
#include "x11/window_manager.h"
#include "x11/xvfb_server.h"
#include "x_server_access.h"

namespace {

using x11_harness::WindowManager;

// Xvfb with a window manager, and picom beside it where asked. The screen is the root window's
// picture, which a compositor draws as well.
class XvfbDesktop final : public DesktopUnderTest {
 public:
  enum class Picom { kOff, kOn };

  XvfbDesktop(ScreenSize size, WindowManager::Program program, Picom picom)
      : server_(size.width, size.height),
        connection_(server_.display_name()),
        window_manager_(server_.display_name(), connection_, program) {
    if (picom == Picom::kOn) compositor_.emplace(server_.display_name(), connection_);
  }

  std::string x_display() const override { return server_.display_name(); }
  x11_harness::Environment ClientEnvironment() const override {
    x11_harness::Environment environment;
    // The greeting takes a set WAYLAND_DISPLAY as a sign of a compositor, so it is removed to keep
    // clients on this X server.
    environment.Set("DISPLAY", server_.display_name()).Unset("WAYLAND_DISPLAY");
    return environment;
  }
  std::optional<x11_harness::Image> Screenshot() override { return x11_harness::TakeScreenshot(connection_); }

 private:
  // The order of these members matters: each is built from those above it and destroyed before
  // them, so the window manager and picom go while the server and the connection still exist.
  x11_harness::XvfbServer server_;
  x11_harness::XConnection connection_;
  WindowManager window_manager_;
  std::optional<x11_harness::Compositor> compositor_;
};

// A Wayland compositor with Xwayland. KWin lets no other program see its output.
class OnWayland final : public DesktopUnderTest {
 public:
  enum class Screenshots { kNone, kTaken };

  OnWayland(std::unique_ptr<WaylandDesktop> desktop, Screenshots screenshots)
      : desktop_(std::move(desktop)), screenshots_(screenshots) {}

  std::string x_display() const override { return desktop_->x_display(); }
  // The X clients' rows measure the greeting through Xwayland, which a user of sway or KWin chooses
  // with QT_QPA_PLATFORM=xcb; by itself it takes its Wayland room there.
  x11_harness::Environment ClientEnvironment() const override {
    // The Wayland measurement unsets this variable and DISPLAY again on the environment it gets,
    // so one class serves both tables.
    return desktop_->Environment().Set("QT_QPA_PLATFORM", "xcb");
  }
  std::optional<x11_harness::Image> Screenshot() override {
    // On nullopt the Wayland measurement waits a fixed time instead of watching for the first
    // frame, and leaves the tick rate out.
    if (screenshots_ == Screenshots::kNone) return std::nullopt;
    return desktop_->Screenshot();
  }

 private:
  std::unique_ptr<WaylandDesktop> desktop_;
  Screenshots screenshots_;
};

// The choices are template arguments because DesktopRow::start is a plain function pointer that
// takes only a size; each instantiation is a function with its choices built in, where a capturing
// lambda would not convert.
template <WindowManager::Program program, XvfbDesktop::Picom picom>
std::unique_ptr<DesktopUnderTest> StartXvfb(ScreenSize size) {
  return std::make_unique<XvfbDesktop>(size, program, picom);
}

std::unique_ptr<DesktopUnderTest> StartWeston(ScreenSize size) {
  return std::make_unique<OnWayland>(
      std::make_unique<WestonDesktop>(size.width, size.height, WestonDesktop::Xwayland::kOn),
      OnWayland::Screenshots::kTaken);
}

std::unique_ptr<DesktopUnderTest> StartKwin(ScreenSize size) {
  return std::make_unique<OnWayland>(std::make_unique<KwinDesktop>(size.width, size.height),
                                     OnWayland::Screenshots::kNone);
}

std::unique_ptr<DesktopUnderTest> StartSway(ScreenSize size) {
  return std::make_unique<OnWayland>(std::make_unique<SwayDesktop>(size.width, size.height),
                                     OnWayland::Screenshots::kTaken);
}

// GNOME Shell's Xwayland lets in only the clients that show its cookie; this program's own
// connections, the observer's and the damage counter's, are let in by its user instead.
std::unique_ptr<DesktopUnderTest> StartGnome(ScreenSize size) {
  auto shell = std::make_unique<GnomeDesktop>(size.width, size.height);
  if (const auto refused = LetThisUserIntoX([](std::vector<std::string> argv) { return argv; }, shell->Environment()))
    throw std::runtime_error("xhost could not let the benchmark into GNOME Shell's Xwayland: " + *refused);
  return std::make_unique<OnWayland>(std::move(shell), OnWayland::Screenshots::kTaken);
}

}  // namespace

std::vector<DesktopRow> DesktopRows() {
  using Program = WindowManager::Program;
  using Picom = XvfbDesktop::Picom;
  return {
      {"openbox on Xvfb", StartXvfb<Program::kOpenbox, Picom::kOff>},
      {"openbox + picom on Xvfb", StartXvfb<Program::kOpenbox, Picom::kOn>},
      {"xfwm4 compositing on Xvfb", StartXvfb<Program::kXfwm4Compositing, Picom::kOff>},
      {"Weston + Xwayland", StartWeston},
      {"KWin + Xwayland", StartKwin},
      {"sway + Xwayland", StartSway},
      {"GNOME Shell + Xwayland", StartGnome},
  };
}

std::vector<DesktopRow> WaylandDesktopRows() {
  return {
      {"Weston", StartWeston},
      {"KWin", StartKwin},
      {"sway", StartSway},
      {"GNOME Shell", StartGnome},
  };
}
