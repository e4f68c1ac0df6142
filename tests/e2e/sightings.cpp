#include "sightings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "items_on_screen.h"
#include "x11/poll_until.h"
#include "x11/screenshot.h"

using namespace std::chrono_literals;
using x11_harness::Image;
using x11_harness::Point;
using x11_harness::Rect;

namespace {

// A word that comes into view crosses the top rows within a few ticks, however fast it falls, and
// a strip this thin can be read again and again without pause.
constexpr int kEntryStrip = 20;
// Wider than the space between words, so that an item of several words is one group.
constexpr int kItemGap = 12;
// A word keeps its Left while it falls, so ink over the same columns a moment later is the same word,
// further in; the first of its letters to show may be a tall one in the middle.
constexpr auto kEntryDuration = 300ms;

bool SharesColumns(const Rect& a, const Rect& b) { return a.left < b.right() && b.left < a.right(); }

// An item's box reaches this far beyond its ink at 96 dpi, and further in proportion on a denser
// screen: the clock's reaches below its digits by the font's descent.
constexpr int kBoxMargin = 10;

Rect Grown(const Rect& box, int margin) {
  return {box.left - margin, box.top - margin, box.width + 2 * margin, box.height + 2 * margin};
}

Rect AtDensity(const Rect& box, int dpi) {
  return {box.left * dpi / kLayoutDpi, box.top * dpi / kLayoutDpi, box.width * dpi / kLayoutDpi,
          box.height * dpi / kLayoutDpi};
}

// A frame in which the ink `test` finds within `area` is whole: grown by the box margin at `dpi`, it
// meets no box in `hiding` and ends before the screen's right and bottom edges, which an item placed
// near them runs past (none is placed left of or above the screen), and no ink `covering` finds lies
// within twice that margin. Twice, because a box that hides the beginning of a text ends up to a
// margin past its own ink, and the text's ink shows again only at its next glyph, up to a glyph's
// side and a space further on. Until the window has drawn, the screen is black, which passes for
// the greeting's ink; the window's sky blue round the ink shows it has.
std::optional<WholeInk> WaitForWholeInk(const x11_harness::ScreenLook& look, std::chrono::milliseconds timeout,
                                        const Rect& area, int dpi, const x11_harness::PixelTest& test,
                                        const x11_harness::PixelTest& covering, const std::vector<Rect>& hiding) {
  const int margin = kBoxMargin * dpi / kLayoutDpi;
  std::optional<WholeInk> whole;
  x11_harness::PollUntil(timeout, [&] {
    const auto earliest = std::chrono::system_clock::now();
    Image shot = look();
    const auto latest = std::chrono::system_clock::now();
    const auto box = BoundingBox(shot, area, test);
    if (!box) return false;
    const Rect near = Grown(*box, margin);
    if (near.right() > shot.width() || near.bottom() > shot.height() || !FindPixel(shot, near, IsSkyBlue) ||
        FindPixel(shot, Grown(*box, 2 * margin), covering) ||
        std::any_of(hiding.begin(), hiding.end(), [&](const Rect& hider) { return hider.Intersects(near); }))
      return false;
    whole = WholeInk{std::move(shot), *box, earliest, latest};
    return true;
  });
  return whole;
}

}  // namespace

std::optional<WholeInk> WaitForWholeGreeting(const x11_harness::ScreenLook& look, const Rect& screen,
                                             std::chrono::milliseconds timeout, int dpi) {
  return WaitForWholeInk(look, timeout, screen, dpi, IsGreetingInk, IsInkAboveGreeting,
                         {AtDensity(kBlankPhraseBox, dpi)});
}

std::optional<WholeInk> WaitForWholeGreeting(GreetingSession& session, std::chrono::milliseconds timeout, int dpi) {
  return WaitForWholeGreeting([&] { return session.Screenshot(); }, {0, 0, session.x().width(), session.x().height()},
                              timeout, dpi);
}

std::optional<WholeInk> WaitForWholeClock(const x11_harness::ScreenLook& look, std::chrono::milliseconds timeout) {
  return WaitForWholeInk(look, timeout, kLongClockCorner, kLayoutDpi, IsClockInk, IsInkAboveClock, {});
}

std::optional<WholeInk> WaitForWholeClock(GreetingSession& session, std::chrono::milliseconds timeout) {
  return WaitForWholeClock([&] { return session.Screenshot(); }, timeout);
}

std::optional<Rect> InkBox(const x11_harness::ScreenLook& look, const x11_harness::PixelTest& test) {
  std::optional<Rect> ink;
  for (int frame = 0; frame < 5; ++frame) {
    if (frame > 0) std::this_thread::sleep_for(60ms);
    const Image shot = look();
    if (const auto box = BoundingBox(shot, shot.bounds(), test)) ink = ink ? Union(*ink, *box) : *box;
  }
  return ink;
}

std::optional<Rect> InkBox(GreetingSession& session, const x11_harness::PixelTest& test) {
  return InkBox([&] { return session.Screenshot(); }, test);
}

std::optional<Point> InkCorner(GreetingSession& session, const x11_harness::PixelTest& test) {
  const auto box = InkBox(session, test);
  if (!box) return std::nullopt;
  return Point{box->left, box->top};
}

std::vector<Rect> SnowEntries(GreetingSession& session, std::chrono::milliseconds period) {
  struct Entry {
    Rect ink;
    std::chrono::steady_clock::time_point last_seen;
  };
  std::vector<Entry> entries;
  const Rect strip{0, 0, session.x().width(), kEntryStrip};
  // A word's first rows show a letter from its middle, not its left: one that starts coming in as the
  // period ends is followed until it shows whole, and no word starts an entry after it.
  const auto end = std::chrono::steady_clock::now() + period;
  for (auto now = std::chrono::steady_clock::now(); now < end + kEntryDuration;) {
    const Image shot = x11_harness::TakeScreenshot(session.x(), strip);
    now = std::chrono::steady_clock::now();
    for (const Rect& word : PixelGroups(shot, shot.bounds(), IsSnowInk, kItemGap)) {
      // The first rows of a word may show as several pieces that join as more of it shows.
      Entry joined{word, now};
      const auto part_of_word = [&](const Entry& entry) {
        return now - entry.last_seen < kEntryDuration && SharesColumns(entry.ink, word);
      };
      const bool earlier = std::any_of(entries.begin(), entries.end(), part_of_word);
      for (const Entry& entry : entries)
        if (part_of_word(entry)) joined.ink = Union(joined.ink, entry.ink);
      std::erase_if(entries, part_of_word);
      // Only a word that the top edge cuts is coming in; one further down was in view already.
      if (earlier || (word.top == 0 && now < end)) entries.push_back(joined);
    }
  }
  std::vector<Rect> boxes;
  for (const Entry& entry : entries) boxes.push_back(entry.ink);
  return boxes;
}

std::optional<CrawlerSighting> SightCrawler(const x11_harness::ScreenLook& look) {
  const auto before = std::chrono::steady_clock::now();
  const Image shot = look();
  const auto after = std::chrono::steady_clock::now();
  const auto crawler = Crawler(shot);
  if (!crawler) return std::nullopt;
  return CrawlerSighting{*crawler, before + (after - before) / 2};
}

double CrawlerPace(const CrawlerSighting& first, const CrawlerSighting& last) {
  return (last.box.left - first.box.left) / std::chrono::duration<double>(last.at - first.at).count();
}

// The crawler takes almost 13 seconds along a 1280-pixel top edge, so three seconds from its first
// sighting keep it there unless it was about to turn the corner.
void ExpectCrawlerKeepsPace(const x11_harness::ScreenLook& look, const std::string& where) {
  std::optional<CrawlerSighting> first;
  x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(look)).has_value(); });
  ASSERT_TRUE(first) << "the crawler never showed " << where;
  std::this_thread::sleep_for(kCrawlerPaceInterval);
  const std::optional<CrawlerSighting> last = SightCrawler(look);
  ASSERT_TRUE(last) << "the crawler is gone " << where;
  ASSERT_EQ(first->box.top, last->box.top) << "the crawler left the top edge: " << first->box << ", then " << last->box;
  const double per_second = CrawlerPace(*first, *last);
  std::cout << "The crawler ran " << per_second << " pixels a second " << where << "\n";
  EXPECT_GE(per_second, kFewestCrawlerPixelsASecond) << where;
  EXPECT_LE(per_second, kMostCrawlerPixelsASecond) << where;
}

void ExpectCrawlerMoves(const x11_harness::ScreenLook& look, const std::string& when) {
  std::optional<CrawlerSighting> first, last;
  x11_harness::PollUntil(kDrawTimeout, [&] { return (first = SightCrawler(look)).has_value(); });
  ASSERT_TRUE(first) << "the crawler never showed " << when;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  x11_harness::PollUntil(kDrawTimeout, [&] { return (last = SightCrawler(look)).has_value(); });
  ASSERT_TRUE(last) << "the crawler is gone " << when;
  EXPECT_NE(first->box, last->box) << "the crawler stands still " << when;
}

std::optional<CrawlerSighting> SightCrawler(GreetingSession& session, const Rect& strip) {
  return SightCrawler([&] { return x11_harness::TakeScreenshot(session.x(), strip); });
}
