#include "display/win32/greeting_program.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "box_watch.h"
#include "display/win32/text.h"

namespace {

// The settings dialog may destroy the preview's window at any moment: after the command line's
// check that it exists, and before the preview is in it. That is an ordinary end, with no box; any
// other failure to start the preview is still told.
struct PreviewStartCase {
  const char* name;
  bool parent_gone;
  bool no_timers;
  int status;
  const wchar_t* box;  // a part of the box's text; nullptr for no box
};

void PrintTo(const PreviewStartCase& c, std::ostream* out) { *out << c.name; }

class PreviewStart : public testing::TestWithParam<PreviewStartCase> {};

TEST_P(PreviewStart, EndsQuietlyOnlyWhenItsWindowHasGone) {
  const PreviewStartCase& c = GetParam();
  UniqueWindow parent(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 40, 30, 152, 112, nullptr, nullptr,
                                      nullptr, nullptr));
  const HWND handle = parent.get();
  if (c.parent_gone) parent.reset();
  // A timer of no interval, which the greeting cannot have.
  const std::array<TimerLayout, 2> broken{{kTimers[0], {0, &Scene::FastTick}}};
  const std::span<const TimerLayout> timers = c.no_timers ? std::span<const TimerLayout>(broken) : kTimers;
  const BoxWatch watch;
  EXPECT_EQ(RunGreeting(timers, {Presentation::kPreview, handle}), c.status);
  const SeenBox& seen = watch.seen();
  if (c.box == nullptr) {
    EXPECT_EQ(seen.box, nullptr) << "a box showed: " << ToUtf8(seen.text);
    return;
  }
  ASSERT_NE(seen.box, nullptr) << "no box showed";
  EXPECT_NE(seen.text.find(c.box), std::wstring::npos) << ToUtf8(seen.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewStart,
    testing::Values(PreviewStartCase{"WindowGoneBeforeThePreviewIsIn", true, false, 0, nullptr},
                    PreviewStartCase{"WindowThereButNoTimers", false, true, 1, L"Not enough timers available"}),
    testing::PrintToStringParamName());

}  // namespace
