#pragma once

#include <windows.h>

#include <optional>

// What ends a screen saver, as every Windows screen saver ends: a key, a mouse button or wheel, or
// the pointer moving more than a few pixels. Windows tells a window that appears under the pointer
// that the pointer moved there, though nobody touched it; so the first place the pointer is seen at
// is where later moves are measured from.
class ScreenSaverInput {
 public:
  // Whether `message`, taken from the queue, ends the screen saver. Moves are measured by the
  // message's own screen position, whichever window they were meant for.
  bool Ends(const MSG& message);

 private:
  std::optional<POINT> first_pointer_;
};
