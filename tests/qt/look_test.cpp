/*
 * Checks how the scene's colours and fonts become Qt ones. Fixed colours must convert exactly,
 * desktop colours must follow the application's palette unless they would be hard to read, and
 * Windows face names must resolve to a substitute family. The palette is shared by the whole
 * process, so the colour test saves it first and puts it back before checking anything.
 */
#include "display/qt/look.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

#include "qt_printers.h"

namespace {

TEST(ToQColor, GivesFixedColoursExactly) {
  EXPECT_EQ(ToQColor(kSkyBlue), QColor(166, 202, 240));
  EXPECT_EQ(ToQColor(kGrey), QColor(128, 128, 128));
  EXPECT_EQ(ToQColor(kCream), QColor(255, 251, 240));
  EXPECT_EQ(ToQColor(kWhite), QColor(255, 255, 255));
}

struct PaletteCase {
  const char* name;
  QColor window_text, shadow;        // what the desktop's palette says
  QColor expected_text, expected_shadow;
};

class DesktopColours : public testing::TestWithParam<PaletteCase> {};

// The desktop's colours are used where they read clearly on the sky-blue window.
TEST_P(DesktopColours, ComeFromThePaletteWhereReadableElseFixed) {
  const PaletteCase& c = GetParam();
  const QPalette saved = QGuiApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::WindowText, c.window_text);
  palette.setColor(QPalette::Shadow, c.shadow);
  QGuiApplication::setPalette(palette);
  // ToQColor is given no palette, so both conversions must happen while the case's palette is the
  // application's.
  const QColor text = ToQColor(kDesktopText), shadow = ToQColor(kDesktopShadow);
  QGuiApplication::setPalette(saved);
  EXPECT_EQ(text, c.expected_text);
  EXPECT_EQ(shadow, c.expected_shadow);
}

// SkyBlue is the extreme case: text of 166, 202, 240 equals the window's own colour, so black and
// the 105 grey are expected instead.
INSTANTIATE_TEST_SUITE_P(
    Palettes, DesktopColours,
    testing::Values(PaletteCase{"Light", QColor(20, 30, 40), QColor(50, 60, 70), QColor(20, 30, 40), QColor(50, 60, 70)},
                    // A dark theme: near-white text and a light shadow would be pale on sky blue.
                    PaletteCase{"Dark", QColor(252, 252, 252), QColor(190, 190, 190), QColor(0, 0, 0),
                                QColor(105, 105, 105)},
                    PaletteCase{"SkyBlue", QColor(166, 202, 240), QColor(166, 202, 240), QColor(0, 0, 0),
                                QColor(105, 105, 105)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToQFont, MapsWindowsFacesToMetricCompatibleOnes) {
  SubstituteWindowsFaces();
  for (const Font& font : {Font{"Arial", 15, true}, Font{"MS Sans Serif", 29, false}}) {
    const QFont qfont = ToQFont(font);
    // QFontInfo tells which family was really matched; the QFont itself would only repeat the
    // requested one.
    EXPECT_EQ(QFontInfo(qfont).family(), "Liberation Sans") << font.name;
    EXPECT_EQ(qfont.pixelSize(), font.height);
    EXPECT_EQ(qfont.bold(), font.bold);
  }
}

}  // namespace
