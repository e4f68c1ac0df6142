#pragma once

#include <optional>

// What ends a screensaver, as every screensaver ends: a key, a mouse button or a wheel turn, or the
// pointer moving more than a few pixels. A window that appears under the pointer is told that the
// pointer is there, though nobody touched it; so the first place the pointer is seen at is where
// later moves are measured from. A room that can tell a place the pointer is seen at with no move
// of the device before it (kPointerStillAt) measures from the latest such place: an X server behind
// a compositor learns where the pointer is only once the compositor gives it the pointer, and tells
// an old place before. Every room's screensaver asks this one rule.

struct UserInput {
  enum class Kind { kKeyPress, kButtonPress, kWheelTurn, kPointerAt, kPointerStillAt };
  Kind kind;
  // Where the pointer is, for kPointerAt and kPointerStillAt: in one coordinate space for the whole
  // desktop, so that a pointer going from one monitor's window to another's is measured as the move
  // it is.
  int x = 0, y = 0;
};

// A shaken desk or a nudged cable moves the pointer this far without anyone meaning to.
inline constexpr int kStillPixels = 4;

class EndingInput {
 public:
  bool Ends(const UserInput& input);

 private:
  struct Point {
    int x, y;
  };
  std::optional<Point> first_pointer_;
};
