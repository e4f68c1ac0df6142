#pragma once

// A screensaver is ended with SIGTERM, at any moment, start-up included: by a host that stops its
// module, or by an idle daemon that stops its command when the user comes back. Some wait for it
// without a time limit. From this call on the signal ends the greeting at once with status 0.
// Called first thing when the greeting runs as a screensaver of either kind.
void EndAtOnceOnTerminate();
