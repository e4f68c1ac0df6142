#include "background_click.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "background.h"
#include "x11/fake_input.h"

using namespace std::chrono_literals;

x11_harness::Point WaitForBackgroundPoint(GreetingSession& session) {
  std::optional<x11_harness::Point> found;
  session.WaitForScreenshot(kDrawTimeout, [&](const x11_harness::Image& shot) {
    return (found = FindBackgroundPoint(shot)).has_value();
  });
  if (!found) throw std::runtime_error("no room on the background to click");
  return *found;
}

void ExpectEndsOnBackgroundClick(GreetingSession& session) {
  x11_harness::Click(session.x(), WaitForBackgroundPoint(session), x11_harness::Button::kLeft);
  const auto status = session.program().WaitForExit(5s);
  ASSERT_TRUE(status) << "a left click on the background did not end the greeting";
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
}
