#pragma once

#include <gtest/gtest.h>

#include "x11/child_process.h"

// Whether `process` ends within the time a screensaver may take, with status `code`; how it ran on
// or ended otherwise.
testing::AssertionResult EndsWithStatus(x11_harness::ChildProcess& process, int code);
