/*
 * Steps a running countdown: 0.5 left and a tick of 0.75 store -0.25, then stop it.
 */
#include "game/core/CountdownTimer.h"

namespace game {

void CountdownTimer::Tick(float deltaTime) {
    if (!_isRunning) return;
    if (_time > 0) _time -= deltaTime;
    if (_time <= 0) Stop();
}

}  // namespace game
