#include "display/qt/open_display.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt reports a failed connection as several warnings and then a fatal message; only the fatal one
// matters, and it is replaced by one line that says what the user can fix.
void ExitWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  const char* display = std::getenv("DISPLAY");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  if (display != nullptr && *display != '\0')
    std::fprintf(stderr, "%s: cannot connect to the display \"%s\"\n", program_invocation_short_name, display);
  else if (wayland_display != nullptr && *wayland_display != '\0' && qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
    std::fprintf(stderr, "%s: cannot connect to the Wayland display \"%s\"\n", program_invocation_short_name,
                 wayland_display);
  else
    std::fprintf(stderr, "%s: no display to show the greeting on (DISPLAY is not set)\n", program_invocation_short_name);
  std::_Exit(1);
}

// What every room asks of Qt, whichever platform it runs on.
void PrepareQt() {
  // The layout follows the screen's density by itself, while the animation's steps and margins stay
  // device pixels; Qt's own scaling would scale those too.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Qt's accessibility bridge asks for the session bus as the first caption is set. Where no bus is
  // named, libdbus would launch one, a daemon that outlives the greeting; a missing bus stays missing.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  // A dock or task switcher finds the menu entry, its name and icon by these: the window's WM_CLASS
  // on X11 and its application id on Wayland.
  QCoreApplication::setApplicationName(PROGRAM_NAME);
  QGuiApplication::setDesktopFileName(DESKTOP_ID);
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
  PrepareQt();
  // On a Wayland desktop with Xwayland the greeting takes X11, as on an X11 desktop: only there can
  // it stay above other windows and let the server move its items. A platform the user chose stays.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  const QtMessageHandler previous = qInstallMessageHandler(ExitWithoutDisplay);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  return application;
}

std::unique_ptr<QGuiApplication> StartQtWithoutDisplay(int& argc, char** argv) {
  PrepareQt();
  // The offscreen platform still finds fonts through fontconfig. Without the second setting it
  // would open a connection to the X server for GL, which the greeting never uses.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
  return std::make_unique<QGuiApplication>(argc, argv);
}
