#pragma once

// A screensaver is ended with SIGTERM, at any moment, start-up included: by a host that stops its
// module, or by an idle daemon that stops its command when the user comes back. Some wait for it
// without a time limit. From this call on the signal ends the greeting at once with status 0,
// whatever the parent left of it across exec: ignored, or blocked, where it would wait unseen for
// the greeting's whole life (one that came while blocked ends it now). Called first thing when the
// greeting runs as a screensaver of either kind, before any thread starts, so every thread of it
// takes the signal.
void EndAtOnceOnTerminate();
