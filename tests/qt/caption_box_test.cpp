#include "display/qt/caption_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "display/qt/look.h"
#include "qt_printers.h"
#include "scene/layout.h"
#include "scene/phrase_table.h"

namespace {

constexpr int kMargin = 20;

// Every pixel `caption` inks when drawn as an item draws it, with the box's top-left corner at
// (kMargin, kMargin); a null rectangle for a caption that inks nothing.
QRect InkOf(const QString& caption, const QFont& font) {
  const QFontMetrics metrics(font);
  QImage canvas(metrics.horizontalAdvance(caption) + 3 * kMargin, metrics.height() + 3 * kMargin,
                QImage::Format_RGB32);
  const QColor background = ToQColor(kSkyBlue);
  canvas.fill(background);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(kMargin, kMargin + metrics.ascent(), caption);
  painter.end();
  QRect ink;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.pixelColor(x, y) != background) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The captions each item can show: its own, every phrase, clock texts of every width.
std::vector<std::string_view> CaptionsOf(std::size_t item) {
  if (item == kPhrase) return {kPhrases.begin(), kPhrases.end()};
  if (item == kClock) return {kItems[kClock].caption, "23:59:59", "11:11:11", "12:47:08 PM"};
  return {kItems[item].caption};
}

struct ItemAtDensity {
  std::size_t item;
  int dpi;
};

void PrintTo(const ItemAtDensity& c, std::ostream* out) { *out << kItems[c.item].name << " at " << c.dpi << " dpi"; }

class CaptionBoxOf : public testing::TestWithParam<ItemAtDensity> {
 protected:
  static void SetUpTestSuite() { SubstituteWindowsFaces(); }
};

// Bold glyphs in particular ink a column past their advance, which a box of advance × height would
// cut off: the server clips an item's window to its box.
TEST_P(CaptionBoxOf, HoldsAllOfItsInk) {
  const ItemLayout item = ScaledFor(kItems[GetParam().item], GetParam().dpi);
  const QFont font = ToQFont(item.font);
  for (const std::string_view text : CaptionsOf(GetParam().item)) {
    const QString caption = QString::fromUtf8(text);
    const QRect box(QPoint(kMargin, kMargin), CaptionBox(QFontMetrics(font), caption));
    const QRect ink = InkOf(caption, font);
    EXPECT_TRUE(ink.isNull() || box.contains(ink))
        << caption << ": ink " << testing::PrintToString(ink) << ", box " << testing::PrintToString(box);
  }
}

std::vector<ItemAtDensity> AllItemsAtTwoDensities() {
  std::vector<ItemAtDensity> cases;
  for (const int dpi : {96, 192})
    for (std::size_t item = 0; item < kItemCount; ++item) cases.push_back({item, dpi});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Items, CaptionBoxOf, testing::ValuesIn(AllItemsAtTwoDensities()), [](const auto& info) {
  std::string name(kItems[info.param.item].name);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name + "_" + std::to_string(info.param.dpi) + "dpi";
});

// A box no larger than the text's advance and line height where the glyphs stay inside them: the
// box is what hides the items below it, so a needlessly wide one would hide too much.
TEST(CaptionBox, IsTheAdvanceAndLineHeightWhereTheInkFits) {
  QFont font("Liberation Sans");
  font.setPixelSize(29);
  const QFontMetrics metrics(font);
  const QString caption = "Hello";
  EXPECT_EQ(CaptionBox(metrics, caption), QSize(metrics.horizontalAdvance(caption), metrics.height()));
}

}  // namespace
