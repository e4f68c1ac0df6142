#include "screensaver/idle_watch.h"

void IdleWatch::Idle() {
  if (state_ != State::kWaiting) return;
  state_ = State::kShowing;
  deeds_.StartSaver();
}

void IdleWatch::SaverEnded() {
  if (state_ == State::kShowing) {
    state_ = State::kWaiting;
  } else if (state_ == State::kEnding) {
    state_ = State::kEnded;
    deeds_.End(status_);
  }
}

void IdleWatch::EndAsked() { EndWith(0); }

void IdleWatch::SourceGone() { EndWith(1); }

// The first reason to end is the one the watcher ends with: a source that goes while the screensaver
// ends on SIGTERM does not turn the end asked for into a fault.
void IdleWatch::EndWith(int status) {
  switch (state_) {
    case State::kWaiting:
      state_ = State::kEnded;
      deeds_.End(status);
      break;
    case State::kShowing:
      state_ = State::kEnding;
      status_ = status;
      deeds_.EndSaver();
      break;
    case State::kEnding:
    case State::kEnded: break;
  }
}
