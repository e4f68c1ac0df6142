#pragma once

#include <chrono>

// The greeting in its Wayland room on a headless sway at 60 Hz, without Xwayland, plainly and as
// --saver: how often it commits its sky against the frame callbacks sway sends, the CPU of the
// greeting and of sway while it shows and while the output is off, and the greeting's peak
// memory. Prints a heading, a row per way of running and a line on the goals.
void MeasurePacedOnSway(std::chrono::seconds period);
