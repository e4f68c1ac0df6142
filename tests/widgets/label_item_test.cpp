#include <gtest/gtest.h>

#include <QFontInfo>
#include <algorithm>

#include "display/qt/caption_box.h"
#include "display/widgets/label_item.h"
#include "scene/layout.h"
#include "widget_scene.h"

namespace {

struct DesignBox {
  std::size_t item;  // in kItems
  int width, height;
};

class ArialBox : public testing::TestWithParam<DesignBox> {};

// Arial's stand-in shares its metrics, so the boxes come out the size they had at design time,
// give or take the rounding of a pixel or two.
TEST_P(ArialBox, MatchesItsDesignSize) {
  const DesignBox& box = GetParam();
  WidgetScene scene;
  const QLabel* label = scene.Item(box.item);
  EXPECT_NEAR(label->width(), box.width, 2) << label->objectName();
  EXPECT_NEAR(label->height(), box.height, 1) << label->objectName();
}

INSTANTIATE_TEST_SUITE_P(Items, ArialBox,
                         testing::Values(DesignBox{kFirstSnowWord, 32, 18}, DesignBox{kFirstSnowWord + 1, 66, 18},
                                         DesignBox{kFirstSnowWord + 2, 135, 18}, DesignBox{kFirstSnowWord + 3, 70, 18},
                                         DesignBox{kFirstSnowWord + 4, 53, 18}, DesignBox{kFirstSnowWord + 5, 37, 18},
                                         DesignBox{kCrawler, 9, 16}),
                         [](const auto& info) {
                           std::string name(kItems[info.param.item].name);
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(LabelItem, TakesItsFontAndColourFromTheLayout) {
  WidgetScene scene;
  for (std::size_t index = 0; index < kItemCount; ++index) {
    const ItemLayout& layout = kItems[index];
    const QLabel* label = scene.Item(index);
    EXPECT_EQ(label->font().pixelSize(), layout.font.height) << layout.name;
    EXPECT_EQ(label->font().bold(), layout.font.bold) << layout.name;
    EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Sans") << layout.name;
    EXPECT_TRUE(label->autoFillBackground()) << layout.name;
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(166, 202, 240)) << layout.name;
  }
  EXPECT_EQ(scene.phrase()->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_EQ(scene.clock_face()->palette().color(QPalette::WindowText), QColor(255, 251, 240));
  EXPECT_EQ(scene.snow_word(3)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// Cyrillic must come out as letters: every character of every caption has a glyph in its font.
TEST(LabelItem, HasAGlyphForEveryCharacterItShows) {
  WidgetScene scene;
  const auto check = [](const QLabel* label, std::string_view text) {
    const QFontMetrics metrics(label->font());
    for (const char32_t c : QString::fromUtf8(text).toUcs4())
      EXPECT_TRUE(metrics.inFontUcs4(c)) << label->objectName().toStdString() << " lacks U+" << std::hex << static_cast<std::uint32_t>(c);
  };
  for (std::size_t index = 0; index < kItemCount; ++index) check(scene.Item(index), kItems[index].caption);
  for (const std::string_view phrase : kPhrases) check(scene.phrase(), phrase);
}

// Captions are plain text: markup in a phrase or a site domain is shown, not obeyed.
TEST(LabelItem, MeasuresItsBoxAgainWhenTheCaptionChangesAndKeepsItsPlace) {
  WidgetScene scene;
  auto* phrase = dynamic_cast<LabelItem*>(scene.phrase());
  ASSERT_NE(phrase, nullptr);
  const QFontMetrics metrics(phrase->font());
  for (const QString& text : {QString::fromUtf8(kPhrases[15]), QString(":)"), QString("<b>bold</b>")}) {
    phrase->SetCaption(text.toStdString());
    EXPECT_EQ(phrase->text(), text);
    EXPECT_EQ(phrase->size(), CaptionBox(metrics, text)) << text;
    EXPECT_NEAR(phrase->sizeHint().width(), phrase->width(), 2) << "laid out as something else: " << text;
    EXPECT_EQ(phrase->pos(), QPoint(192, 232));
  }
}

class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The clock's text is set a hundred times a second; only a new second may cost a repaint.
TEST(LabelItem, SettingTheSameCaptionRepaintsNothing) {
  WidgetScene scene;
  scene.window.Show();
  auto* clock = dynamic_cast<LabelItem*>(scene.clock_face());
  ASSERT_NE(clock, nullptr);
  QCoreApplication::processEvents();
  PaintCounter counter;
  clock->installEventFilter(&counter);
  clock->SetCaption("13:05:07");
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  clock->SetCaption("13:05:08");
  QCoreApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
}

// A box is opaque: a snow word over the greeting hides the letters under it behind sky blue.
TEST(LabelItem, OpaqueBoxHidesTheItemsBelowIt) {
  WidgetScene scene;
  scene.window.Show();
  QLabel* greeting = scene.greeting();
  QLabel* snow = scene.snow_word(2);
  snow->move(greeting->x() + 40, greeting->y() + 6);
  const QImage shot = scene.window.grab().toImage();
  const auto dark_pixels = [&](const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) count += qGray(shot.pixel(x, y)) < 60;
    return count;
  };
  EXPECT_GT(dark_pixels(greeting->geometry().intersected(QRect(0, 0, snow->x(), shot.height()))), 20);
  EXPECT_EQ(dark_pixels(snow->geometry()), 0);
}

// A falling word is copied to its new place, not drawn again: only the strip it uncovers is painted,
// and that by the window. Drawing text a hundred times a second would cost far more.
TEST(LabelItem, MovingCopiesTheBoxInsteadOfRepaintingTheText) {
  WidgetScene scene;
  scene.window.Show();
  scene.greeting()->move(scene.window.width() - 5, scene.window.height() - 5);  // out of the words' way
  scene.phrase()->move(scene.window.width() - 5, scene.window.height() - 5);
  QCoreApplication::processEvents();
  std::array<PaintCounter, kSnowWords> counters;
  std::array<int, kSnowWords> tops{};
  for (std::size_t i = 0; i < kSnowWords; ++i) {
    QLabel* word = scene.snow_word(i);
    word->move(30 + 140 * static_cast<int>(i % 3), 60 + 120 * static_cast<int>(i / 3));
    tops[i] = word->y();
  }
  QCoreApplication::processEvents();
  for (std::size_t i = 0; i < kSnowWords; ++i) scene.snow_word(i)->installEventFilter(&counters[i]);
  RunLoopFor(200);
  for (std::size_t i = 0; i < kSnowWords; ++i) {
    EXPECT_GT(scene.snow_word(i)->y(), tops[i] + 10) << kItems[kFirstSnowWord + i].name << " did not fall";
    EXPECT_EQ(counters[i].paints, 0) << kItems[kFirstSnowWord + i].name << " was drawn again";
  }
}

}  // namespace
