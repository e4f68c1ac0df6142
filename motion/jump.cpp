/*
 * Places an item by two draws, each over the window's size less the room.
 */
#include "motion/jump.h"

void Jump(Item& item, Room room, const Window& window, RandomSource& random) {
  item.SetLeft(random.Draw(window.Width() - room.right));
  item.SetTop(random.Draw(window.Height() - room.bottom));
}
