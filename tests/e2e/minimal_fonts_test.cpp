// On a system with no more fonts than the greeting's package asks for, the Cyrillic greeting still
// shows as letters, not as a row of boxes: DejaVu Sans is the greeting's last resort, and it has
// Cyrillic.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "rendered_text.h"
#include "sightings.h"
#include "temp_dir.h"
#include "x11/pixel_search.h"

using x11_harness::Rect;

namespace {

// The domain the greeting is built for here.
constexpr const char* kSiteDomain = "example.org";
// fonts-dejavu-core: the only fonts the system has.
constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr TextLook kDejaVuGreetingLook{"DejaVu Sans", kGreetingLook.pixel_size, kGreetingLook.colour};
// Without the system's settings fontconfig hints glyphs its own way, which moves a glyph's edge by
// a pixel now and then, but not the text as a whole.
constexpr int kSizeSlack = 3;

// A fontconfig file that knows one font directory and keeps its cache in `directory`.
std::string WriteFontConfig(const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / "fonts.conf";
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n"
                      << "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      << "<fontconfig>\n"
                      << "  <dir>" << kFontDirectory << "</dir>\n"
                      << "  <cachedir>" << (directory / "cache").string() << "</cachedir>\n"
                      << "</fontconfig>\n";
  return file.string();
}

TEST(MinimalFonts, CyrillicGreetingShowsAsLetters) {
  const TempDir fonts;
  SessionSetup setup;
  setup.environment.Set("FONTCONFIG_FILE", WriteFontConfig(fonts.path()));
  GreetingSession session({1920, 1080}, setup);
  const auto greeting = WaitForWholeGreeting(session, kDrawTimeout);
  ASSERT_TRUE(greeting) << "the greeting never showed uncovered";

  // A missing glyph is drawn as a box, the same for every letter. The words "С Новым Годом" take
  // the greeting's first half; their letters differ in shape.
  const Rect words{greeting->box.left, greeting->box.top, greeting->box.width / 2, greeting->box.height};
  std::set<std::pair<int, int>> shapes;
  for (const Rect& glyph : PixelGroups(greeting->shot, words, IsGreetingInk, 1))
    shapes.insert({glyph.width, glyph.height});
  EXPECT_GE(shapes.size(), 4u) << "the greeting's first words show as few shapes, as boxes would";

  const x11_harness::Image expected = RenderText(GreetingFor(kSiteDomain), kDejaVuGreetingLook);
  const auto expected_box = BoundingBox(expected, expected.bounds(), IsGreetingInk);
  ASSERT_TRUE(expected_box);
  EXPECT_NEAR(greeting->box.width, expected_box->width, kSizeSlack) << "the greeting's ink is " << greeting->box;
  EXPECT_NEAR(greeting->box.height, expected_box->height, kSizeSlack) << "the greeting's ink is " << greeting->box;
}

}  // namespace
