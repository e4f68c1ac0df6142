/*
 * Checks on real windows how a TextItem sizes, places and repaints itself. The fixture supplies
 * the window class and a parent, each test creates its items in that parent, and BoxOf measures
 * them in the parent's coordinates, so the results are what Windows holds and not only what the
 * item reports.
 */
#include "display/win32/text_item.h"

#include <gtest/gtest.h>

#include "scene/phrase_table.h"
#include "window_boxes.h"

namespace {

// Items on a plain window of their own, shown, so that Windows keeps track of what needs painting.
class TextItemTest : public testing::Test {
 protected:
  TextItemTest() { ShowWindow(parent_.get(), SW_SHOWNOACTIVATE); }

  HWND parent() const { return parent_.get(); }
  RECT BoxOf(const TextItem& item) const { return BoxIn(item.handle(), parent()); }

 private:
  // Declared before parent_ so that it outlives it: members are destroyed in reverse order, and a
  // window class cannot be unregistered while a window of it exists.
  WindowClass item_class_{TextItem::kClassName, TextItem::Procedure, nullptr};
  UniqueWindow parent_{CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr)};
};

TEST_F(TextItemTest, BoxFitsEachNewCaptionAndKeepsItsPlace) {
  TextItem phrase(kItems[kPhrase], parent(), kLayoutDpi);
  const RECT blank = BoxOf(phrase);
  EXPECT_EQ(blank.left, 192);
  EXPECT_EQ(blank.top, 232);
  EXPECT_GT(HeightOf(blank), 10);
  phrase.SetCaption(kPhrases[15]);  // the longest
  const RECT longest = BoxOf(phrase);
  EXPECT_EQ(longest.left, 192);
  EXPECT_EQ(longest.top, 232);
  EXPECT_EQ(HeightOf(longest), HeightOf(blank));
  EXPECT_GT(WidthOf(longest), 50 * WidthOf(blank));
  // Going back to a single space shows that the box shrinks as well as grows.
  phrase.SetCaption(" ");
  EXPECT_EQ(WidthOf(BoxOf(phrase)), WidthOf(blank));
}

// The clock sets its text a hundred times a second.
TEST_F(TextItemTest, OnlyANewCaptionCostsARepaint) {
  TextItem clock(kItems[kClock], parent(), kLayoutDpi);
  clock.SetCaption("13:05:07");
  // Clears what the first caption left to paint, so that any update found afterwards comes from
  // the later SetCaption calls.
  ValidateRect(clock.handle(), nullptr);
  clock.SetCaption("13:05:07");
  EXPECT_FALSE(GetUpdateRect(clock.handle(), nullptr, FALSE));
  clock.SetCaption("13:05:08");
  EXPECT_TRUE(GetUpdateRect(clock.handle(), nullptr, FALSE));
}

// Positions are never clamped: the core moves items beyond every edge.
TEST_F(TextItemTest, KeepsPositionsBeyondTheEdges) {
  TextItem word(kItems[kFirstSnowWord], parent(), kLayoutDpi);
  word.SetLeft(-50);
  word.SetTop(5000);
  EXPECT_EQ(word.Left(), -50);
  EXPECT_EQ(word.Top(), 5000);
  EXPECT_EQ(BoxOf(word).left, -50);
  EXPECT_EQ(BoxOf(word).top, 5000);
}

TEST_F(TextItemTest, TakesPlaceAndFontAtTheMonitorsDensity) {
  const TextItem normal(kItems[kGreeting], parent(), kLayoutDpi);
  const TextItem dense(kItems[kGreeting], parent(), 2 * kLayoutDpi);
  EXPECT_EQ(BoxOf(dense).left, 2 * kItems[kGreeting].left);
  EXPECT_EQ(BoxOf(dense).top, 2 * kItems[kGreeting].top);
  // Font heights are rounded to whole pixels, so twice the density need not give exactly twice the
  // height.
  EXPECT_NEAR(HeightOf(BoxOf(dense)), 2 * HeightOf(BoxOf(normal)), 3);
}

}  // namespace
