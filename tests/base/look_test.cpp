/*
 * Pins known contrast figures and the choice between a desktop's colour and the fixed one.
 * PickOnSkyBlue runs Pick over a table of cases with the sky blue behind, and the last test holds
 * the fixed fallbacks to the same threshold.
 */
#include "base/look.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kSky{166, 202, 240};

TEST(ContrastRatio, RunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
  // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, whichever
  // colour comes first.
  EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(kSky, kSky), 1);
  // Known figures: mid grey on white, and black on the sky blue.
  EXPECT_NEAR(ContrastRatio({128, 128, 128}, kWhite), 3.95, 0.01);
  EXPECT_NEAR(ContrastRatio(kBlack, kSky), 12.32, 0.01);
}

struct PickCase {
  const char* name;
  Colour colour;
  // Empty stands for a desktop that offers no colour, where the fixed one is expected.
  std::optional<Rgb> desktop;
  Rgb expected;
};

class PickOnSkyBlue : public testing::TestWithParam<PickCase> {};

TEST_P(PickOnSkyBlue, TakesTheDesktopsColourOnlyWhereItStaysReadable) {
  const PickCase& c = GetParam();
  EXPECT_EQ(Pick(c.colour, c.desktop, kSky), c.expected);
}

constexpr Colour kText{DesktopColour::kText, kBlack};
constexpr Colour kShadow{DesktopColour::kShadow, {105, 105, 105}};

// Grey 118 reaches only about 2.7 against the sky blue, while the fallback grey 105 reaches about
// 3.2. GoogleTest builds test names from the case names, so each must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickOnSkyBlue,
    testing::Values(PickCase{"FixedColourIgnoresTheDesktop", Fixed(kWhite), Rgb{20, 30, 40}, kWhite},
                    PickCase{"LightThemeText", kText, Rgb{20, 30, 40}, Rgb{20, 30, 40}},
                    PickCase{"LightThemeShadow", kShadow, Rgb{50, 50, 50}, Rgb{50, 50, 50}},
                    PickCase{"DarkThemeNearWhiteText", kText, Rgb{252, 252, 252}, kBlack},
                    PickCase{"DarkThemeLightShadow", kShadow, Rgb{200, 200, 200}, Rgb{105, 105, 105}},
                    PickCase{"ExactlySkyBlue", kText, kSky, kBlack},
                    PickCase{"MidGreyJustShortOfThreeToOne", kShadow, Rgb{118, 118, 118}, Rgb{105, 105, 105}},
                    PickCase{"NoDesktopColour", kText, std::nullopt, kBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed colours themselves must pass the same rule, or the fallback would be no better.
TEST(Pick, FallbacksAreReadableOnTheSkyBlue) {
  EXPECT_GE(ContrastRatio(kText.fixed, kSky), kLeastReadableContrast);
  EXPECT_GE(ContrastRatio(kShadow.fixed, kSky), kLeastReadableContrast);
}

}  // namespace
