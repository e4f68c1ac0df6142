/*
 * Starts one of the test programs as a child process and follows it through the lines it prints.
 * The constructor returns once a "shown " line has come, which WaitForLine also marks as read, so
 * later calls look past it.
 */
#include "wayland/test_client.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace wayland_harness {

namespace {

// A busy desktop may take a while to draw a new surface.
constexpr auto kShowTimeout = 10s;

std::vector<std::string> CommandOf(TestClient::Kind kind) {
  switch (kind) {
    case TestClient::Kind::kPanel: return {WAYLAND_PANEL_PROGRAM};
    case TestClient::Kind::kWindow: return {WAYLAND_WINDOW_PROGRAM};
    case TestClient::Kind::kIdleInhibitingWindow: return {WAYLAND_WINDOW_PROGRAM, "--inhibit-idle"};
  }
  return {};
}

}  // namespace

TestClient::TestClient(Kind kind, const x11_harness::Environment& desktop)
    : process_(CommandOf(kind), desktop.Entries()) {
  if (!WaitForLine("shown ", kShowTimeout)) {
    const auto status = process_.WaitForExit(0ms);
    throw std::runtime_error(CommandOf(kind).front() + (status ? " ended, " + Describe(*status) : " was never shown") +
                             ": " + process_.StandardError());
  }
}

std::optional<std::string> TestClient::WaitForLine(std::string_view start, std::chrono::milliseconds timeout) {
  std::optional<std::string> found;
  x11_harness::PollUntil(timeout, [&] {
    const std::string output = process_.StandardOutput();
    // Looks at finished lines alone, as the last may be half printed. A match also uses up the
    // lines skipped before it, while a timeout leaves read_ unchanged, so the same lines can still
    // match another `start`.
    for (std::size_t at = read_, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1) {
      if (output.compare(at, start.size(), start) != 0) continue;
      found = output.substr(at, end - at);
      read_ = end + 1;
      return true;
    }
    return false;
  });
  return found;
}

}  // namespace wayland_harness
