/*
 * Steps an item round the window's rim, its position alone deciding which leg it is on.
 */
#include "motion/rim_crawler.h"

void CrawlRim(Item& crawler, const Window& window) {
  if (crawler.Left() < window.Width() - kRimInset && crawler.Top() == 0)
    crawler.SetLeft(crawler.Left() + 1);
  // The tick that reaches the corner above passes this test too, so it moves both right and down.
  if (crawler.Left() == window.Width() - kRimInset && crawler.Top() < window.Height() - kRimInset)
    crawler.SetTop(crawler.Top() + 1);
  if (crawler.Top() == window.Height() - kRimInset && crawler.Left() > 0)
    crawler.SetLeft(crawler.Left() - 1);
  if (crawler.Left() == 0 && crawler.Top() > 0)
    crawler.SetTop(crawler.Top() - 1);
}
