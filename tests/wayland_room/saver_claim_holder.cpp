// Takes the screensaver's claim on the display that WAYLAND_DISPLAY and XDG_RUNTIME_DIR name, as
// the greeting's --saver does, or with --idle-watcher first the idle watcher's, as --idle does, and
// holds it until it is killed: prints "held", or "refused" and ends with 1 where another holds it,
// or "cannot: " and the reason, and ends with 2. Given a descriptor's number, it first waits for a
// byte there: holders started one by one then take it at one moment.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "display/wayland/saver_claim.h"

int main(int argc, char* argv[]) {
  const bool idle_watcher = argc > 1 && std::string_view(argv[1]) == "--idle-watcher";
  const int gate = idle_watcher ? 2 : 1;
  if (argc > gate) {
    char go;
    if (read(std::atoi(argv[gate]), &go, 1) != 1) return 3;
  }
  try {
    const std::optional<SaverClaim> claim =
        SaverClaim::Take(idle_watcher ? SaverClaim::Of::kIdleWatcher : SaverClaim::Of::kScreensaver);
    if (!claim) {
      std::puts("refused");
      return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    for (;;) pause();
  } catch (const std::system_error& error) {
    std::printf("cannot: %s\n", error.what());
    return 2;
  }
}
