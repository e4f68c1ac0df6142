/*
 * Turns a bounded wait for a child's exit into a gtest result that explains a failure.
 */
#include "ends_with_status.h"

#include <optional>

#include "greeting_session.h"

testing::AssertionResult EndsWithStatus(x11_harness::ChildProcess& process, int code) {
  const std::optional<x11_harness::ExitStatus> status = process.WaitForExit(kExitTimeout);
  if (!status) return testing::AssertionFailure() << "it ran on";
  // Unless `exited` is set, even a matching `code` fails.
  if (status->exited && status->code == code) return testing::AssertionSuccess();
  return testing::AssertionFailure() << x11_harness::Describe(*status);
}
