/*
 * Checks that ScaledFor multiplies positions, font heights and the window's width by dpi over 96,
 * and leaves captions and font names as they are. Each DensityCase pairs a dpi with the expected
 * results and runs as a test named after it, such as 192dpi.
 */
#include "scene/layout.h"

#include <gtest/gtest.h>

namespace {

struct DensityCase {
  int dpi;
  int greeting_left, greeting_top, greeting_font;  // the greeting stands at 256, 32 in 29 px at 96 dpi
  int crawler_font;                                // 13 px at 96 dpi
  int window_width;                                // 1196 at 96 dpi
};

class Density : public testing::TestWithParam<DensityCase> {};

TEST_P(Density, ScalesPositionsSizesAndFontsByDotsPerInchOver96) {
  const DensityCase& c = GetParam();
  const ItemLayout greeting = ScaledFor(kItems[kGreeting], c.dpi);
  EXPECT_EQ(greeting.left, c.greeting_left);
  EXPECT_EQ(greeting.top, c.greeting_top);
  EXPECT_EQ(greeting.font.height, c.greeting_font);
  EXPECT_EQ(greeting.caption, kItems[kGreeting].caption);
  EXPECT_EQ(greeting.font.name, kItems[kGreeting].font.name);
  EXPECT_EQ(ScaledFor(kItems[kCrawler], c.dpi).font.height, c.crawler_font);
  EXPECT_EQ(ScaledFor(kWindow, c.dpi).width, c.window_width);
}

// At 144 dpi the factor is 1.5, so 29 px gives 43.5, then 44. At 120 it is 1.25, so 36.25 goes
// down to 36.
INSTANTIATE_TEST_SUITE_P(Screens, Density,
                         testing::Values(DensityCase{96, 256, 32, 29, 13, 1196},
                                         DensityCase{192, 512, 64, 58, 26, 2392},
                                         DensityCase{144, 384, 48, 44, 20, 1794},  // halves round up
                                         DensityCase{120, 320, 40, 36, 16, 1495}),
                         [](const auto& info) { return std::to_string(info.param.dpi) + "dpi"; });

}  // namespace
