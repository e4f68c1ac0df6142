#pragma once

#include <memory>
#include <string>

// The mark that the --idle watcher is its session's one (one_per_display.h), made by the session's
// own means, as its display offers one: held for as long as the object lives, and gone with the
// process however it ends, so that a watcher that crashed refuses no next one.
class SessionClaim {
 public:
  virtual ~SessionClaim() = default;
};

// A claim as it was taken: the claim, or why there is none, in one sentence: kIdleWatcherAlreadyRuns
// where another watcher holds it.
struct TakenClaim {
  std::unique_ptr<SessionClaim> claim;
  std::string problem;
};
