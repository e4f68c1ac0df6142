#include "display/qt/error_report.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// On the offscreen platform nobody could close a box, so both reports go to stderr alone and
// return at once instead of waiting for ever.
TEST(ErrorReport, SaysWhatFailedInOneLineWhereNoBoxCanBeShown) {
  testing::internal::CaptureStderr();
  ReportError("Not enough timers available");
  EXPECT_EQ(ShowError(nullptr, nullptr, "the clock broke"), nullptr);
  const std::string program = QCoreApplication::applicationName().toStdString();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            program + ": Not enough timers available\n" + program + ": the clock broke\n");
}

}  // namespace
