// A greeting built for an internationalised site domain greets it in letters of the intended font.
// The packaging tests build the whole program for such a domain; this runs what they built.
#include <gtest/gtest.h>

#include <string>

#include "greeting_session.h"
#include "items_on_screen.h"
#include "rendered_text.h"
#include "sightings.h"

namespace {

TEST(PackagedBuild, GreetsItsCyrillicSiteDomain) {
  SessionSetup setup;
  setup.command = {PACKAGED_GREETING};
  GreetingSession session({1920, 1080}, setup);
  const auto greeting = WaitForWholeGreeting(session, kDrawTimeout);
  ASSERT_TRUE(greeting) << "the greeting never showed uncovered";
  const std::string text = GreetingFor(PACKAGED_SITE_DOMAIN);
  EXPECT_TRUE(ShowsText(greeting->shot, greeting->box, IsGreetingInk, text, kGreetingLook))
      << "the greeting's ink (" << greeting->box << ") is not \"" << text << "\" in " << kGreetingLook.family;
}

}  // namespace
