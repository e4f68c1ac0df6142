#pragma once

#include <memory>
#include <string>

#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/unprivileged_user.h"

// The xscreensaver daemon on the X server `display_name`, set up as a user who wants one module
// and nothing else would set it: that module only, no lock, no fade in or out, no splash, and no
// blanking of its own accord during a test. It runs as a user of its own, since it starts no module
// as root, with a home of its own.
class XScreenSaverDaemon {
 public:
  // `module` is the command line of the one module, as the settings file's program list holds it.
  // Returns once the daemon answers; throws std::runtime_error if it does not.
  XScreenSaverDaemon(const std::string& display_name, const std::string& module);
  ~XScreenSaverDaemon();
  XScreenSaverDaemon(const XScreenSaverDaemon&) = delete;
  XScreenSaverDaemon& operator=(const XScreenSaverDaemon&) = delete;

  // xscreensaver-command -activate and -deactivate; each returns once the daemon has taken the
  // command, and throws std::runtime_error if it refuses. The daemon ignores activity for a
  // moment after it blanks, -deactivate included.
  void Activate();
  void Deactivate();

  // What the daemon, and the modules it started, have written: it runs verbose, for messages.
  std::string Log() const;

 private:
  void Command(const char* option);

  std::string display_name_;
  x11_harness::UnprivilegedUser user_;
  TempDir home_;
  std::unique_ptr<x11_harness::ChildProcess> daemon_;
};
