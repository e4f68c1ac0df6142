#include "display/qt/end_on_terminate.h"

#include <unistd.h>

#include <csignal>

namespace {

// Nothing the greeting holds outlives it: the display server frees its windows and grabs with the
// connection.
void EndAtOnce(int) { _exit(0); }

}  // namespace

void EndAtOnceOnTerminate() { std::signal(SIGTERM, EndAtOnce); }
