#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The user a screensaver daemon runs as. xscreensaver refuses to start its modules as root, so
// where the tests run as root this is a system account of their own, made with useradd the first
// time; elsewhere it is the test's own user.
class SaverUser {
 public:
  // Throws std::runtime_error when the account cannot be made.
  SaverUser();

  // `argv` run as this user: through setpriv, with none of root's groups, where the test runs as
  // root; unchanged otherwise.
  std::vector<std::string> Command(std::vector<std::string> argv) const;
  // Makes `path` this user's. Throws std::system_error when it cannot.
  void Own(const std::filesystem::path& path) const;

 private:
  uid_t uid_;
  gid_t gid_;
};
