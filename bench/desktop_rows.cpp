#include "desktop_rows.h"

#include <optional>

#include "kwin_desktop.h"
#include "weston_desktop.h"
#include "x11/compositor.h"
#include "x11/screenshot.h"
#include "x11/window_manager.h"
#include "x11/xvfb_server.h"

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
    environment.Set("DISPLAY", server_.display_name()).Unset("WAYLAND_DISPLAY");
    return environment;
  }
  std::optional<x11_harness::Image> Screenshot() override { return x11_harness::TakeScreenshot(connection_); }

 private:
  x11_harness::XvfbServer server_;
  x11_harness::XConnection connection_;
  WindowManager window_manager_;
  std::optional<x11_harness::Compositor> compositor_;
};

class OnWeston final : public DesktopUnderTest {
 public:
  explicit OnWeston(ScreenSize size) : weston_(size.width, size.height, WestonDesktop::Xwayland::kOn) {}

  std::string x_display() const override { return weston_.x_display(); }
  x11_harness::Environment ClientEnvironment() const override { return weston_.Environment(); }
  std::optional<x11_harness::Image> Screenshot() override { return weston_.Screenshot(); }

 private:
  WestonDesktop weston_;
};

class OnKwin final : public DesktopUnderTest {
 public:
  explicit OnKwin(ScreenSize size) : kwin_(size.width, size.height) {}

  std::string x_display() const override { return kwin_.x_display(); }
  x11_harness::Environment ClientEnvironment() const override { return kwin_.Environment(); }
  std::optional<x11_harness::Image> Screenshot() override { return std::nullopt; }

 private:
  KwinDesktop kwin_;
};

template <WindowManager::Program program, XvfbDesktop::Picom picom>
std::unique_ptr<DesktopUnderTest> StartXvfb(ScreenSize size) {
  return std::make_unique<XvfbDesktop>(size, program, picom);
}

template <typename Desktop>
std::unique_ptr<DesktopUnderTest> Start(ScreenSize size) {
  return std::make_unique<Desktop>(size);
}

}  // namespace

std::vector<DesktopRow> DesktopRows() {
  using Program = WindowManager::Program;
  using Picom = XvfbDesktop::Picom;
  return {
      {"openbox on Xvfb", StartXvfb<Program::kOpenbox, Picom::kOff>},
      {"openbox + picom on Xvfb", StartXvfb<Program::kOpenbox, Picom::kOn>},
      {"xfwm4 compositing on Xvfb", StartXvfb<Program::kXfwm4Compositing, Picom::kOff>},
      {"Weston + Xwayland", Start<OnWeston>},
      {"KWin + Xwayland", Start<OnKwin>},
  };
}
