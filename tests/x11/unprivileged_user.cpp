#include "x11/unprivileged_user.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "x11/child_process.h"
#include "x11/environment.h"

using namespace std::chrono_literals;

namespace x11_harness {

namespace {

std::optional<passwd> Account(const std::string& name) {
  const passwd* entry = getpwnam(name.c_str());
  if (entry == nullptr) return std::nullopt;
  return *entry;
}

// Another test running alongside may make the account at the same moment; either way it exists
// afterwards.
passwd MadeAccount(const std::string& name) {
  ChildProcess useradd(
      {"useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", name},
      Environment().Entries());
  const auto status = useradd.WaitForExit(30s);
  if (const auto account = Account(name)) return *account;
  throw std::runtime_error("cannot make the user " + name + ", useradd " + (status ? Describe(*status) : "hung") +
                           ": " + useradd.StandardError());
}

}  // namespace

UnprivilegedUser::UnprivilegedUser(const std::string& account) {
  if (geteuid() != 0) {
    uid_ = geteuid();
    gid_ = getegid();
    return;
  }
  const auto existing = Account(account);
  const passwd entry = existing ? *existing : MadeAccount(account);
  uid_ = entry.pw_uid;
  gid_ = entry.pw_gid;
}

std::vector<std::string> UnprivilegedUser::Command(std::vector<std::string> argv) const {
  if (geteuid() != 0) return argv;
  // A change of user clears the signal that ends a child with the test, so setpriv sets it again.
  std::vector<std::string> command{"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_),
                                   "--clear-groups", "--pdeathsig=KILL"};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

void UnprivilegedUser::Own(const std::filesystem::path& path) const {
  if (chown(path.c_str(), uid_, gid_) != 0) throw std::system_error(errno, std::generic_category(), "chown");
}

}  // namespace x11_harness
