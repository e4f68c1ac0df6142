/*
 * Runs xhost once to its end and turns the outcome into an optional error text.
 */
#include "x_server_access.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>

#include "x11/child_process.h"

namespace {

constexpr auto kXhostTimeout = std::chrono::seconds(20);

}  // namespace

std::optional<std::string> LetThisUserIntoX(
    const std::function<std::vector<std::string>(std::vector<std::string>)>& as_user,
    const x11_harness::Environment& environment) {
  const passwd* entry = getpwuid(geteuid());
  if (entry == nullptr) return "this process's user has no name";
  // The "si:localuser:" form admits by user name, on connections from this machine only.
  x11_harness::ChildProcess xhost(as_user({"xhost", std::string("+si:localuser:") + entry->pw_name}),
                                  environment.Entries());
  const auto status = xhost.WaitForExit(kXhostTimeout);
  // A timeout counts as failure too, and the text may then be empty, so test the optional and not
  // the string.
  if (!status || !status->exited || status->code != 0) return xhost.StandardError();
  return std::nullopt;
}
