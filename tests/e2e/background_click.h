#pragma once

#include "greeting_session.h"
#include "x11/image.h"

// A point on the bare background of a frame the greeting draws within kDrawTimeout. Throws
// std::runtime_error if no frame leaves room to click.
x11_harness::Point WaitForBackgroundPoint(GreetingSession& session);

// Expects the greeting to end within kExitTimeout with status 0, as it does when a person ends it;
// `still_running` says what it means if it keeps running.
void ExpectEndsWithStatusZero(GreetingSession& session, const char* still_running);

// A left click on the bare background, as a person ends the greeting: it must end at once with
// status 0.
void ExpectEndsOnBackgroundClick(GreetingSession& session);
