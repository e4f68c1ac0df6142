#include "display/qt/end_at_once.h"

#include <unistd.h>

#include <csignal>

namespace {

// Nothing the greeting holds outlives it: the display server frees its windows and surfaces with
// the connection.
void EndAtOnce(int) { _exit(0); }

}  // namespace

void EndAtOnceWhenTheHostEndsIt() { std::signal(SIGTERM, EndAtOnce); }
