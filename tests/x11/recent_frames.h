#pragma once

#include "x11/image.h"

namespace x11_harness {

// The last few frames a test looked at, whichever way it took them (an X server's screenshot or a
// compositor's), kept so that a failed check can show what it judged. When a check in the running
// test fails, they are written as PPM files under the build's test-frames/<test name>/ folder and
// their paths printed after the failure; each test starts with none.
void RememberFrame(const Image& frame);

}  // namespace x11_harness
