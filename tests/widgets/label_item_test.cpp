#include <gtest/gtest.h>

#include <QFontInfo>

#include "display/label_item.h"
#include "scene/layout.h"
#include "widget_scene.h"

namespace {

struct DesignBox {
  int label;
  int width, height;
};

class ArialBox : public testing::TestWithParam<DesignBox> {};

// Arial's stand-in shares its metrics, so the boxes come out the size they had at design time,
// give or take the rounding of a pixel or two.
TEST_P(ArialBox, MatchesItsDesignSize) {
  const DesignBox& box = GetParam();
  WidgetScene scene;
  const QLabel* label = scene.Label(box.label);
  EXPECT_NEAR(label->width(), box.width, 2) << label->objectName();
  EXPECT_NEAR(label->height(), box.height, 1) << label->objectName();
}

INSTANTIATE_TEST_SUITE_P(Items, ArialBox,
                         testing::Values(DesignBox{4, 32, 18}, DesignBox{5, 66, 18}, DesignBox{6, 135, 18},
                                         DesignBox{7, 70, 18}, DesignBox{8, 53, 18}, DesignBox{9, 37, 18},
                                         DesignBox{10, 9, 16}));

TEST(LabelItem, TakesItsFontAndColourFromTheLayout) {
  WidgetScene scene;
  for (int number = 1; number <= 10; ++number) {
    const ItemLayout& layout = kItems[static_cast<std::size_t>(number - 1)];
    const QLabel* label = scene.Label(number);
    EXPECT_EQ(label->font().pixelSize(), layout.font.height) << layout.name;
    EXPECT_EQ(label->font().bold(), layout.font.bold) << layout.name;
    EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Sans") << layout.name;
    EXPECT_TRUE(label->autoFillBackground()) << layout.name;
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(166, 202, 240)) << layout.name;
  }
  EXPECT_EQ(scene.Label(2)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_EQ(scene.Label(3)->palette().color(QPalette::WindowText), QColor(255, 251, 240));
  EXPECT_EQ(scene.Label(7)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// Cyrillic must come out as letters: every character of every caption has a glyph in its font.
TEST(LabelItem, HasAGlyphForEveryCharacterItShows) {
  WidgetScene scene;
  const auto check = [](const QLabel* label, std::string_view text) {
    const QFontMetrics metrics(label->font());
    for (const char32_t c : QString::fromUtf8(text).toUcs4())
      EXPECT_TRUE(metrics.inFontUcs4(c)) << label->objectName().toStdString() << " lacks U+" << std::hex << static_cast<std::uint32_t>(c);
  };
  for (int number = 1; number <= 10; ++number) check(scene.Label(number), kItems[static_cast<std::size_t>(number - 1)].caption);
  for (const std::string_view phrase : kPhrases) check(scene.Label(2), phrase);
}

// Captions are plain text: markup in a phrase or a site domain is shown, not obeyed.
TEST(LabelItem, MeasuresItsBoxAgainWhenTheCaptionChangesAndKeepsItsPlace) {
  WidgetScene scene;
  auto* phrase = dynamic_cast<LabelItem*>(scene.Label(2));
  ASSERT_NE(phrase, nullptr);
  const QFontMetrics metrics(phrase->font());
  for (const QString& text : {QString::fromUtf8(kPhrases[15]), QString(":)"), QString("<b>bold</b>")}) {
    phrase->SetCaption(text.toStdString());
    EXPECT_EQ(phrase->text(), text);
    EXPECT_EQ(phrase->size(), QSize(metrics.horizontalAdvance(text), metrics.height())) << text;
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
  auto* clock = dynamic_cast<LabelItem*>(scene.Label(3));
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
  QLabel* greeting = scene.Label(1);
  QLabel* snow = scene.Label(6);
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
  scene.Label(1)->move(scene.window.width() - 5, scene.window.height() - 5);  // out of the words' way
  scene.Label(2)->move(scene.window.width() - 5, scene.window.height() - 5);
  QCoreApplication::processEvents();
  std::array<PaintCounter, 6> counters;
  std::array<int, 6> tops{};
  for (int i = 0; i < 6; ++i) {
    QLabel* word = scene.Label(4 + i);
    word->move(30 + 140 * (i % 3), 60 + 120 * (i / 3));
    tops[static_cast<std::size_t>(i)] = word->y();
  }
  QCoreApplication::processEvents();
  for (int i = 0; i < 6; ++i) scene.Label(4 + i)->installEventFilter(&counters[static_cast<std::size_t>(i)]);
  WidgetScene::RunFor(200);
  for (int i = 0; i < 6; ++i) {
    EXPECT_GT(scene.Label(4 + i)->y(), tops[static_cast<std::size_t>(i)] + 10) << "Label" << 4 + i << " did not fall";
    EXPECT_EQ(counters[static_cast<std::size_t>(i)].paints, 0) << "Label" << 4 + i << " was drawn again";
  }
}

}  // namespace
