#pragma once
// The timing of a spawn wave: one step at once, then one every spawnInterval seconds of game
// time, while a 32-bit counter that adds spawnInterval per step is at most duration. The counter,
// not the clock, ends the wave, so float rounding decides the last step: 5 / 0.2 gives 26 steps,
// 1 / 0.1 gives 10, 0 / 1 gives 1 and a negative duration none.
//
// Both values are read where the manager keeps them, at each step; the routine must not outlive
// the manager (a behaviour's routines stop with it).

#include "engine/core/Routine.h"

namespace game {

// Runs (manager->*step)() for each step.
template <class Manager>
engine::Routine WaveRoutine(const float& duration, const float& spawnInterval, Manager* manager,
                            void (Manager::*step)()) {
    float counter = 0;
    while (counter <= duration) {
        (manager->*step)();
        counter += spawnInterval;
        co_await engine::WaitForSeconds{spawnInterval};
    }
}

}  // namespace game
