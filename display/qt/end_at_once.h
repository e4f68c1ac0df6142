#pragma once

// Screensaver hosts end their modules with SIGTERM, and idle daemons the screensaver they started,
// at any moment, start-up included, and some wait for them without a time limit: from this call on
// the signal ends the greeting at once with status 0. Called first thing when the greeting is a
// screensaver.
void EndAtOnceWhenTheHostEndsIt();
