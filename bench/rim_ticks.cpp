#include "rim_ticks.h"

#include <cstdlib>
#include <stdexcept>

#include "motion/rim_crawler.h"

// Along one edge only one coordinate changes; round a corner both do, and the path between the
// sightings is monotone, so its length is the sum of both moves whatever the glyph's offset.
int TicksBetween(x11_harness::Point from, x11_harness::Point to, int width, int height) {
  const int across = to.x - from.x, down = to.y - from.y;
  if (std::abs(across) >= width - kRimInset || std::abs(down) >= height - kRimInset)
    throw std::runtime_error("the crawler was seen on opposite edges, too far apart to count its ticks");
  const int pixels = std::abs(across) + std::abs(down);
  if (across == 0 || down == 0) return pixels;
  const bool top_left_turn = across > 0 && down < 0;  // up the left edge, then right along the top
  return top_left_turn ? pixels : pixels - 1;
}

double TicksPerSecond(const CrawlerSighting& first, const CrawlerSighting& last, int width, int height) {
  if (last.box.width != first.box.width || last.box.height != first.box.height)
    throw std::runtime_error("the crawler changed size between the screenshots");
  const int ticks = TicksBetween({first.box.left, first.box.top}, {last.box.left, last.box.top}, width, height);
  const std::chrono::duration<double> apart = last.at - first.at;
  return ticks / apart.count();
}
