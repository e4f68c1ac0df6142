/*
 * Settles which uid and gid the screensaver's processes and files get, then applies them. The
 * constructor fixes both ids once: as root from the system account, looked up first and made only
 * if absent, otherwise from the process's effective ids. Command and Own only read them
 * afterwards.
 */
#include "saver_user.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kAccount = "greeting-saver";

std::optional<passwd> Account() {
  const passwd* entry = getpwnam(kAccount);
  if (entry == nullptr) return std::nullopt;
  // A shallow copy: its strings still point into getpwnam's storage, which a later lookup may
  // overwrite, so callers keep only the numeric ids.
  return *entry;
}

// Another test running alongside may make the account at the same moment; either way it exists
// afterwards.
passwd MadeAccount() {
  x11_harness::ChildProcess useradd({"useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
                                     "--shell", "/usr/sbin/nologin", kAccount},
                                    x11_harness::Environment().Entries());
  const auto status = useradd.WaitForExit(30s);
  // Finding the account decides success; useradd's status and output only word the error.
  if (const auto account = Account()) return *account;
  throw std::runtime_error(std::string("cannot make the user ") + kAccount + ", useradd " +
                           (status ? Describe(*status) : "hung") + ": " + useradd.StandardError());
}

}  // namespace

SaverUser::SaverUser() {
  if (geteuid() != 0) {
    uid_ = geteuid();
    gid_ = getegid();
    return;
  }
  const std::optional<passwd> existing = Account();
  const passwd account = existing ? *existing : MadeAccount();
  uid_ = account.pw_uid;
  gid_ = account.pw_gid;
}

std::vector<std::string> SaverUser::Command(std::vector<std::string> argv) const {
  if (geteuid() != 0) return argv;
  std::vector<std::string> command{"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_),
                                   "--clear-groups"};
  // With ids 990 and 990, {"prog", "-x"} becomes setpriv --reuid=990 --regid=990 --clear-groups
  // prog -x.
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

void SaverUser::Own(const std::filesystem::path& path) const {
  if (chown(path.c_str(), uid_, gid_) != 0) throw std::system_error(errno, std::generic_category(), "chown");
}
