#pragma once

#include <functional>
#include <vector>

#include "greeting_session.h"
#include "x11/image.h"

// A screenshot of a Wayland desktop's outputs of one size, side by side from the left, as grim
// takes one of all of them on sway.

// What output `index` (the leftmost is 0) of `output` size shows of `shot`.
x11_harness::Image OutputPart(const x11_harness::Image& shot, ScreenSize output, int index);

// Whether, in a screenshot of `outputs_wide` outputs of `output` size, each output in `covered`
// shows a whole scene of its own, sky blue to its edges: nothing of a panel or a window below shows
// through.
std::function<bool(const x11_harness::Image&)> Covers(ScreenSize output, std::vector<int> covered, int outputs_wide);
