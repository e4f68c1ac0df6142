#pragma once

#include <map>
#include <string>
#include <vector>

namespace x11_harness {

// A child process's environment: a copy of this process's own, changed before the child starts.
class Environment {
 public:
  Environment();

  Environment& Set(const std::string& name, const std::string& value);
  Environment& Unset(const std::string& name);
  // "NAME=value" entries, as execve takes them.
  std::vector<std::string> Entries() const;

 private:
  std::map<std::string, std::string> variables_;
};

}  // namespace x11_harness
