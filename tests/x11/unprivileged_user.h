#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace x11_harness {

// A user for programs that refuse to run as root, such as sway. Where the tests run as root this is
// a system account of the given name, made with useradd the first time; elsewhere it is the test's
// own user.
class UnprivilegedUser {
 public:
  // Throws std::runtime_error when the account cannot be made.
  explicit UnprivilegedUser(const std::string& account);

  // `argv` run as this user: through setpriv, with none of root's groups, where the test runs as
  // root; unchanged otherwise. Either way it dies with the test, as a ChildProcess does.
  std::vector<std::string> Command(std::vector<std::string> argv) const;
  // Makes `path` this user's. Throws std::system_error when it cannot.
  void Own(const std::filesystem::path& path) const;

 private:
  uid_t uid_;
  gid_t gid_;
};

}  // namespace x11_harness
