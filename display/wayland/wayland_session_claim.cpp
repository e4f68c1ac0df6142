#include "display/wayland/wayland_session_claim.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "display/wayland/compositor_socket.h"
#include "display/wayland/saver_claim.h"
#include "screensaver/one_per_display.h"

namespace {

class WaylandSessionClaim final : public SessionClaim {
 public:
  explicit WaylandSessionClaim(SaverClaim held) : held_(std::move(held)) {}

 private:
  SaverClaim held_;
};

}  // namespace

TakenClaim ClaimWaylandSession() {
  try {
    std::optional<SaverClaim> held = SaverClaim::Take(SaverClaim::Of::kIdleWatcher);
    if (!held) return {nullptr, std::string(kIdleWatcherAlreadyRuns)};
    return {std::make_unique<WaylandSessionClaim>(std::move(*held)), {}};
  } catch (const std::system_error& error) {
    // No socket is no compositor to watch: the user is told so as the greeting tells it.
    if (error.code() == std::errc::no_such_file_or_directory) return {nullptr, CannotConnect()};
    return {nullptr, error.what()};
  }
}
