/*
 * Cuts one output out of a side-by-side screenshot and builds a predicate that checks the chosen
 * outputs.
 */
#include "outputs_side_by_side.h"

#include <algorithm>

#include "items_on_screen.h"

using x11_harness::Image;

Image OutputPart(const Image& shot, ScreenSize output, int index) {
  return shot.Part({index * output.width, 0, output.width, output.height});
}

std::function<bool(const Image&)> Covers(ScreenSize output, std::vector<int> covered, int outputs_wide) {
  return [=](const Image& shot) {
    // Checked first, so that a part whose index is below outputs_wide lies inside the shot.
    if (shot.width() != outputs_wide * output.width || shot.height() != output.height) return false;
    return std::ranges::all_of(covered,
                               [&](int index) { return GreetingAllOverEdgeToEdge(OutputPart(shot, output, index)); });
  };
}
