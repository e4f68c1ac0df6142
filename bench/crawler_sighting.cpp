#include "crawler_sighting.h"

#include <algorithm>

#include "x11/pixel_search.h"

namespace {

using x11_harness::Rect;

// The crawler takes the palette's shadow colour; on a server with no desktop Qt uses Fusion's. Its
// fully inked pixels are that grey; the phrase's grey, 128, is further off than the tolerance, and
// every other item's edge pixels are tinted by the sky blue around them.
constexpr x11_harness::Rgb kCrawlerGrey{118, 118, 118};
constexpr int kTolerance = 4;

// Wide enough for the crawler's box on each leg of its path.
constexpr int kBand = 20;

Rect Union(const Rect& a, const Rect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

// Only the rim is searched: the crawler never leaves it.
std::optional<Rect> FindCrawler(const x11_harness::Image& screen) {
  const int width = screen.width(), height = screen.height();
  const Rect bands[] = {{0, 0, width, kBand}, {width - kBand, 0, kBand, height},
                        {0, height - kBand, width, kBand}, {0, 0, kBand, height}};
  std::optional<Rect> found;
  for (const Rect& band : bands) {
    const auto box = x11_harness::BoundingBox(screen, band, x11_harness::Near(kCrawlerGrey, kTolerance));
    if (box) found = found ? Union(*found, *box) : *box;
  }
  return found;
}
