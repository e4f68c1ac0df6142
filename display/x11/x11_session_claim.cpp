/*
 * Claims the session by opening a connection, then taking a selection on it, and hands both back
 * as one object whose lifetime is the claim's. Either step failing returns a null claim with the
 * reason.
 */
#include "display/x11/x11_session_claim.h"

#include <memory>
#include <string>

#include "display/x11/x11_own_connection.h"
#include "display/x11/x11_own_selection.h"
#include "screensaver/one_per_display.h"

namespace {

class X11SessionClaim final : public SessionClaim {
 public:
  explicit X11SessionClaim(X11OwnConnection connection)
      : connection_(std::move(connection)), selection_(connection_.get(), "_NEW_YEAR_GREETING_IDLE") {}

  bool Take() { return selection_.Take(); }

 private:
  X11OwnConnection connection_;
  X11OwnSelection selection_;  // goes before the connection it was made on
};

}  // namespace

TakenClaim ClaimX11Session() {
  X11Opening opened = ConnectToX11Display();
  if (!opened.connection) return {nullptr, std::move(opened.problem)};
  auto claim = std::make_unique<X11SessionClaim>(std::move(opened.connection));
  // Returning here destroys the claim just made, and its connection with it.
  if (!claim->Take()) return {nullptr, std::string(kIdleWatcherAlreadyRuns)};
  return {std::move(claim), {}};
}
