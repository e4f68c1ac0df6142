#pragma once

#include <array>

#include "scene/scene.h"

struct TimerLayout {
  int interval_ms;
  void (Scene::*on_timer)();
};

// Each timer counts from the moment its room starts the schedule (scene/schedule.h).
inline constexpr std::array<TimerLayout, 3> kTimers{{
    {3000, &Scene::JumpGreeting},
    {6000, &Scene::ShowNextPhrase},
    {10, &Scene::FastTick},
}};

// What a room reports when the system cannot give it these timers.
inline constexpr const char* kNotEnoughTimers = "Not enough timers available";
