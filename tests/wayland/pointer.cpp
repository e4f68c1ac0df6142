#include "wayland/pointer.h"

#include <chrono>
#include <stdexcept>

#include "x11/child_process.h"

using namespace std::chrono_literals;

namespace wayland_harness {

namespace {

// A few round trips to the compositor; much longer means it hangs.
constexpr auto kActionTimeout = 10s;

}  // namespace

Pointer::Pointer(const x11_harness::Environment& desktop) : environment_(desktop.Entries()) {}

void Pointer::MoveTo(x11_harness::Point place) { Run({"move-to", std::to_string(place.x), std::to_string(place.y)}); }

void Pointer::MoveBy(int dx, int dy) { Run({"move-by", std::to_string(dx), std::to_string(dy)}); }

void Pointer::Press() { Run({"press"}); }

void Pointer::Release() { Run({"release"}); }

void Pointer::Click(x11_harness::Point place) {
  Run({"move-to", std::to_string(place.x), std::to_string(place.y), "click"});
}

void Pointer::Wheel(int steps) { Run({"wheel", std::to_string(steps)}); }

void Pointer::Run(const std::vector<std::string>& actions) const {
  std::vector<std::string> command{InputProgram().string()};
  command.insert(command.end(), actions.begin(), actions.end());
  x11_harness::ChildProcess input(command, environment_);
  const auto status = input.WaitForExit(kActionTimeout);
  if (status && status->exited && status->code == 0) return;
  std::string asked;
  for (const std::string& action : actions) asked += " " + action;
  throw std::runtime_error("wayland_input" + asked + ": " + (status ? Describe(*status) : "hung") + ": " +
                           input.StandardError());
}

std::filesystem::path InputProgram() { return WAYLAND_INPUT_PROGRAM; }

}  // namespace wayland_harness
