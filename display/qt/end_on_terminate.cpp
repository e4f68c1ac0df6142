#include "display/qt/end_on_terminate.h"

#include <signal.h>
#include <unistd.h>

namespace {

// Nothing the greeting holds outlives it: the display server frees its windows and grabs with the
// connection.
void EndAtOnce(int) { _exit(0); }

}  // namespace

void EndAtOnceOnTerminate() {
  // The handler first, so that a SIGTERM waiting while blocked finds it.
  struct sigaction end {};
  end.sa_handler = EndAtOnce;
  sigemptyset(&end.sa_mask);
  sigaction(SIGTERM, &end, nullptr);
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &terminate, nullptr);
}
