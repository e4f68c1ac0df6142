/*
 * Copies this process's environment into a map by name, changes it there and turns it back into
 * entries, leaving the process's own untouched.
 */
#include "x11/environment.h"

#include <unistd.h>

namespace x11_harness {

Environment::Environment() {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Splits at the first equals sign: A=b=c gives the name A and the value b=c.
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables_[text.substr(0, equals)] = text.substr(equals + 1);
  }
}

Environment& Environment::Set(const std::string& name, const std::string& value) {
  variables_[name] = value;
  return *this;
}

Environment& Environment::Unset(const std::string& name) {
  variables_.erase(name);
  return *this;
}

std::vector<std::string> Environment::Entries() const {
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables_) entries.push_back(name + "=" + value);
  return entries;
}

}  // namespace x11_harness
