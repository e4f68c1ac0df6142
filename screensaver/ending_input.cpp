/*
 * Judges each input in turn, measuring pointer moves from a remembered place that a still report
 * replaces.
 */
#include "screensaver/ending_input.h"

#include <cstdlib>

bool EndingInput::Ends(const UserInput& input) {
  switch (input.kind) {
    case UserInput::Kind::kKeyPress:
    case UserInput::Kind::kButtonPress:
    case UserInput::Kind::kWheelTurn: return true;
    case UserInput::Kind::kPointerStillAt: first_pointer_ = Point{input.x, input.y}; return false;
    case UserInput::Kind::kPointerAt:
      if (!first_pointer_) {
        first_pointer_ = Point{input.x, input.y};
        return false;
      }
      // Each axis counts alone: 4 pixels off is still, 5 ends it.
      return std::abs(input.x - first_pointer_->x) > kStillPixels || std::abs(input.y - first_pointer_->y) > kStillPixels;
  }
  return false;
}
