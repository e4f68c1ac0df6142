// wayland_input: acts as the user on a Wayland desktop, for the tests, on one pointer of its own
// through whichever protocol the compositor offers for that (wlroots' virtual pointer, KWin's fake
// input). With `serve FD` it reads lines of actions from the descriptor FD, runs each line's in order
// and prints "done" once the compositor has handled them, until FD ends:
//   move-to X Y    the pointer to X, Y of the first output, in its device pixels
//   move-by DX DY  the pointer by DX, DY device pixels
//   press          the left button down
//   release        the left button up
//   click          the left button down and up
//   wheel STEPS    the wheel turned STEPS clicks, down (towards the user) where positive
// One pointer serves them all, as one mouse does: KWin 6 lets go of a pointer's buttons when the
// pointer goes, so a press and its release must come from the same one.
// Alone on its command line, `hold` keeps a pointer on the desktop, like a mouse left plugged in,
// until the program is killed, and prints "holding" once the compositor has it. A desktop
// without any pointer tells its clients so, and they take the pointer again each time one comes,
// too late for the first event of a pointer made after them.
// Anything it cannot do is one line on stderr and status 1, and an unknown action or command line
// status 2.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "wayland/client.h"
#include "wayland/pointer_device.h"

namespace {

using Action = std::function<void(wayland_harness::PointerDevice&)>;

// A command line that asks for something this program does not do.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError("not a whole number: '" + std::string(text) + "'");
  return value;
}

std::vector<Action> Actions(const std::vector<std::string>& words) {
  std::vector<Action> actions;
  for (std::size_t at = 0; at < words.size();) {
    const std::string_view word = words[at++];
    const auto next = [&] {
      if (at == words.size()) throw UsageError("'" + std::string(word) + "' wants more numbers");
      return Number(words[at++]);
    };
    if (word == "move-to") {
      const int x = next(), y = next();
      actions.emplace_back([x, y](wayland_harness::PointerDevice& pointer) { pointer.MoveTo(x, y); });
    } else if (word == "move-by") {
      const int dx = next(), dy = next();
      actions.emplace_back([dx, dy](wayland_harness::PointerDevice& pointer) { pointer.MoveBy(dx, dy); });
    } else if (word == "press") {
      actions.emplace_back([](wayland_harness::PointerDevice& pointer) { pointer.Left(true); });
    } else if (word == "release") {
      actions.emplace_back([](wayland_harness::PointerDevice& pointer) { pointer.Left(false); });
    } else if (word == "click") {
      actions.emplace_back([](wayland_harness::PointerDevice& pointer) {
        pointer.Left(true);
        pointer.Left(false);
      });
    } else if (word == "wheel") {
      const int steps = next();
      actions.emplace_back([steps](wayland_harness::PointerDevice& pointer) { pointer.Wheel(steps); });
    } else {
      throw UsageError("no such action: '" + std::string(word) + "'");
    }
  }
  if (actions.empty()) throw UsageError("no actions given");
  return actions;
}

[[noreturn]] void Hold() {
  wayland_harness::Client client;
  const auto pointer = wayland_harness::OfferedPointer(client);
  client.Roundtrip();
  std::printf("holding\n");
  std::fflush(stdout);
  for (;;) client.Dispatch();
}

// Each line of `actions` in turn, on one pointer, until the end of it.
void Serve(std::FILE* actions) {
  wayland_harness::Client client;
  const auto pointer = wayland_harness::OfferedPointer(client);
  char* line = nullptr;
  std::size_t capacity = 0;
  while (getline(&line, &capacity, actions) >= 0) {
    std::istringstream words_in(line);
    std::vector<std::string> words;
    for (std::string word; words_in >> word;) words.push_back(word);
    for (const Action& action : Actions(words)) action(*pointer);
    std::printf("done\n");
    std::fflush(stdout);
  }
  std::free(line);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.size() == 1 && words.front() == "hold") Hold();
    if (words.size() != 2 || words.front() != "serve") throw UsageError("no such command line");
    std::FILE* actions = fdopen(Number(words.back()), "r");
    if (actions == nullptr) throw std::runtime_error("cannot read actions from descriptor " + std::string(words.back()));
    Serve(actions);
  } catch (const UsageError& error) {
    std::fprintf(stderr,
                 "wayland_input: %s (serve FD, with lines of actions move-to X Y, move-by DX DY, press, release, "
                 "click, wheel STEPS; or hold)\n",
                 error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wayland_input: %s\n", error.what());
    return 1;
  }
}
