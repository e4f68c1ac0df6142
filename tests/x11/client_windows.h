#pragma once

#include <sys/types.h>

#include <vector>

#include "x11/x_connection.h"

namespace x11_harness {

// Every window on the server that an X client of process `pid` created, wherever it stands in the
// tree, found through the X-Resource extension by the clients' resource ranges. Empty once the
// process has no connection left. Throws std::runtime_error when the server lacks the extension.
std::vector<XWindow> WindowsOfProcess(XConnection& connection, pid_t pid);

}  // namespace x11_harness
