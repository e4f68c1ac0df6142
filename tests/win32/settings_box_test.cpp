/*
 * Opens the real box through ShowNoSettings and checks its owner, title and text as the watch
 * recorded them.
 */
#include "display/win32/settings_box.h"

#include <gtest/gtest.h>

#include <string>

#include "display/win32/text.h"
#include "box_watch.h"

namespace {

// The box is modal: the watch reads it and closes it.
TEST(SettingsBox, SaysThereAreNoSettingsInABoxOwnedByTheGivenWindow) {
  const UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                           nullptr, nullptr));
  // Must exist before the call below, which returns only once the box is closed, and it is the
  // watch that closes it.
  BoxWatch watch;
  ShowNoSettings(owner.get());
  const SeenBox& seen = watch.seen();
  ASSERT_NE(seen.box, nullptr) << "no box showed";
  EXPECT_EQ(seen.owner, owner.get());
  EXPECT_EQ(ToUtf8(seen.title), kWindow.title);
  EXPECT_NE(seen.text.find(L"This screen saver has no settings."), std::wstring::npos) << ToUtf8(seen.text);
}

}  // namespace
