#include "xscreensaver_daemon.h"

#include <fstream>
#include <stdexcept>

#include "x11/environment.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using x11_harness::ChildProcess;

namespace {

constexpr const char* kAccount = "greeting-saver";
constexpr auto kStartTimeout = 20s;
constexpr auto kCommandTimeout = 10s;
constexpr auto kStopGrace = 5s;

// The settings file, ~/.xscreensaver, in the form the daemon reads; the names are those of its
// resources. A timeout of an hour keeps it from blanking by itself while a test runs. The daemon
// runs its modules at nice 10 unless told otherwise; at that, the greeting would come last on a
// machine busy with the other tests, and the crawler's pace the test times would be the machine's.
void WriteSettings(const std::filesystem::path& file, const std::string& module) {
  std::ofstream settings(file);
  settings << "mode:\tone\n"
              "selected:\t0\n"
              "timeout:\t1:00:00\n"
              "cycle:\t0:00:00\n"
              "lock:\tFalse\n"
              "fade:\tFalse\n"
              "unfade:\tFalse\n"
              "splash:\tFalse\n"
              "dpmsEnabled:\tFalse\n"
              "nice:\t0\n"
              "programs:\t\\\n"
              "\t\t"
           << module << " \\n\\\n\n";
  if (!settings.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

XScreenSaverDaemon::XScreenSaverDaemon(const std::string& display_name, const std::string& module)
    : display_name_(display_name), user_(kAccount) {
  user_.Own(home_.path());
  const auto settings = home_.path() / ".xscreensaver";
  WriteSettings(settings, module);
  user_.Own(settings);
  const auto environment = x11_harness::Environment()
                               .Set("HOME", home_.path())
                               .Set("DISPLAY", display_name)
                               .Unset("XSCREENSAVER_WINDOW")
                               .Unset("WAYLAND_DISPLAY")
                               .Entries();
  daemon_ = std::make_unique<ChildProcess>(user_.Command({"xscreensaver", "-no-splash", "-verbose"}), environment);
  // The daemon answers commands once it has put its window on the root.
  const bool answers = x11_harness::PollUntil(kStartTimeout, [&] {
    if (daemon_->WaitForExit(0ms)) return false;
    ChildProcess version({"xscreensaver-command", "-version"},
                         x11_harness::Environment().Set("DISPLAY", display_name).Entries());
    const auto status = version.WaitForExit(kCommandTimeout);
    return status && status->exited && status->code == 0;
  });
  if (!answers) throw std::runtime_error("xscreensaver did not come up: " + daemon_->StandardError());
}

// Unblanking first lets the daemon end its module itself, so that no module outlives the test.
XScreenSaverDaemon::~XScreenSaverDaemon() {
  ChildProcess({"xscreensaver-command", "-exit"}, x11_harness::Environment().Set("DISPLAY", display_name_).Entries())
      .WaitForExit(kCommandTimeout);
  daemon_->WaitForExit(kStopGrace);
}

void XScreenSaverDaemon::Activate() { Command("-activate"); }

void XScreenSaverDaemon::Deactivate() { Command("-deactivate"); }

std::string XScreenSaverDaemon::Log() const { return daemon_->StandardError(); }

void XScreenSaverDaemon::Command(const char* option) {
  ChildProcess command({"xscreensaver-command", option},
                       x11_harness::Environment().Set("DISPLAY", display_name_).Entries());
  const auto status = command.WaitForExit(kCommandTimeout);
  if (!status || !status->exited || status->code != 0)
    throw std::runtime_error(std::string("xscreensaver-command ") + option + " failed: " + command.StandardError());
}
