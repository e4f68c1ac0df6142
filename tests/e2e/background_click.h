#pragma once

#include "greeting_session.h"
#include "x11/child_process.h"
#include "x11/image.h"
#include "x11/screenshot.h"
#include "x11/x_connection.h"

// A point on the bare background of a frame the greeting draws within kDrawTimeout. Throws
// std::runtime_error if no frame leaves room to click.
x11_harness::Point WaitForBackgroundPoint(const x11_harness::ScreenLook& look);
x11_harness::Point WaitForBackgroundPoint(GreetingSession& session);

// Expects the greeting to end within kExitTimeout with status 0, as it does when a person ends it;
// `still_running` says what it means if it keeps running.
void ExpectEndsWithStatusZero(x11_harness::ChildProcess& greeting, const char* still_running);
void ExpectEndsWithStatusZero(GreetingSession& session, const char* still_running);

// A left click on the bare background, as a person ends the greeting: it must end at once with
// status 0. The click comes through the X server `x`, on a point found on the screen `look` shows.
void ExpectEndsOnBackgroundClick(x11_harness::XConnection& x, const x11_harness::ScreenLook& look,
                                 x11_harness::ChildProcess& greeting);
void ExpectEndsOnBackgroundClick(GreetingSession& session);
