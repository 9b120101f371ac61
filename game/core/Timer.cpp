/*
 * The running flag changes before the listeners are invoked, so a callback already reads the new
 * state.
 */
#include "game/core/Timer.h"

namespace game {

void Timer::Start() {
    _time = initialTime;
    if (_isRunning) return;
    _isRunning = true;
    OnTimerStart.Invoke();
}

void Timer::Stop() {
    if (!_isRunning) return;
    _isRunning = false;
    OnTimerStop.Invoke();
}

}  // namespace game
