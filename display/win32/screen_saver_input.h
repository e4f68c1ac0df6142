#pragma once

#include <windows.h>

#include "screensaver/ending_input.h"

// The Windows messages that end a screen saver, by the screensaver's one rule (EndingInput).
class ScreenSaverInput {
 public:
  // Whether `message`, taken from the queue, ends the screen saver. Moves are measured by the
  // message's own screen position, whichever window they were meant for.
  bool Ends(const MSG& message);

 private:
  EndingInput rule_;
};
