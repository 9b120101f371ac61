#pragma once
// SpawnWaves: the timing of a manager's spawn waves. A wave runs one step at once, then one every
// spawnInterval seconds of game time, while a 32-bit counter that adds spawnInterval per step is
// at most duration. The counter, not the clock, ends the wave, so float rounding decides the last
// step: 5 / 0.2 gives 26 steps, 1 / 0.1 gives 10, 0 / 1 gives 1 and a negative duration none.
// Each wait is measured from the step before it and ends on a later frame, as a routine waiting
// that long would. Several waves may run at once, each with its own counter.
//
// Its owner ticks it every frame and stops it when deactivated. Waves live in a list reserved
// up front, so starting and ending them allocates nothing (a routine would allocate its frame).
// duration and spawnInterval are read where the manager keeps them, at each step.

#include <cstdint>
#include <vector>

#include "engine/core/Time.h"

namespace game {

template <class Manager>
class SpawnWaves {
public:
    using Step = void (Manager::*)();
    static constexpr size_t kReserved = 8;  // more waves at once only grow the list

    SpawnWaves(Manager& manager, Step step, const float& duration, const float& spawnInterval)
        : manager(manager), step(step), duration(duration), spawnInterval(spawnInterval) {
        waves.reserve(kReserved);
    }

    void Begin() {
        Wave wave;
        if (Advance(wave)) waves.push_back(wave);
    }
    // Runs the steps that are due.
    void Tick() {
        const engine::FrameClock& clock = engine::Time::Clock();
        for (size_t i = 0; i < waves.size();) {
            const Wave& wave = waves[i];
            if (clock.FrameCount() <= wave.afterFrame || clock.GameTime() < wave.resumeAt) {
                ++i;
                continue;
            }
            Wave advanced = wave;  // a step may start or stop waves, moving the list
            const bool more = Advance(advanced);
            if (i >= waves.size()) break;
            if (more) {
                waves[i++] = advanced;
            } else {
                waves.erase(waves.begin() + std::ptrdiff_t(i));
            }
        }
    }
    void StopAll() { waves.clear(); }
    size_t Running() const { return waves.size(); }

private:
    struct Wave {
        float counter = 0;
        double resumeAt = 0;
        uint64_t afterFrame = 0;
    };

    // One step and the wait after it; false once the counter is past the duration.
    bool Advance(Wave& wave) {
        if (!(wave.counter <= duration)) return false;
        (manager.*step)();
        wave.counter += spawnInterval;
        const engine::FrameClock& clock = engine::Time::Clock();
        wave.resumeAt = clock.GameTime() + double(spawnInterval);
        wave.afterFrame = clock.FrameCount();
        return true;
    }

    Manager& manager;
    const Step step;
    const float& duration;
    const float& spawnInterval;
    std::vector<Wave> waves;
};

}  // namespace game
