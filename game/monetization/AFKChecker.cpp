/*
 * Keeps one countdown moving while the screen is untouched, driven by pointer events polled each
 * frame. Update first applies a press, then a release, then ticks if isAFKRequested allows it. The
 * countdown's stop event leads back to HandlePlayerAFK, which starts it again, so the cycle
 * repeats without outside help.
 */
#include "game/monetization/AFKChecker.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"

namespace game {

std::string AFKChecker::Validate() const {
    // NaN compares false with everything, so the <= 0 test alone would let it through.
    if (!std::isfinite(afkThreshold) || afkThreshold <= 0)
        return "afkThreshold: " + engine::FormatFloat(afkThreshold) + " must be a number of seconds above 0 (the idle period)";
    return {};
}

CountdownTimer& AFKChecker::Countdown() {
    // Built on first use, so Start, Update and a direct ResetAFKTimer call can come in any order.
    if (!afkTimer) afkTimer.emplace(afkThreshold);
    return *afkTimer;
}

void AFKChecker::Start() {
    CountdownTimer& countdown = Countdown();
    isAFKRequested = true;
    countdown.Start();
    // Subscribed after the start, so the first start does not restart itself.
    countdown.OnTimerStop.Subscribe(this, &AFKChecker::HandlePlayerAFK);
}

void AFKChecker::Update() {
    CountdownTimer& countdown = Countdown();
    if (engine::Input::GetPointerDown()) PlayerPerformedAction();
    // Tested after the press: a tap that goes down and up within one frame must end with the
    // countdown advancing.
    if (engine::Input::GetPointerUp()) {
        isAFKRequested = true;
        HandlePlayerAFK();
    }
    if (isAFKRequested) {
        countdown.Tick(engine::Time::DeltaTime());
        elapsedTime = countdown.Progress();
    }
}

void AFKChecker::PlayerPerformedAction() {
    isAFKRequested = false;
    ResetAFKTimer();
}

void AFKChecker::ResetAFKTimer() { Countdown().Reset(afkThreshold); }

void AFKChecker::HandlePlayerAFK() {
    CountdownTimer& countdown = Countdown();
    // A countdown already running is left alone, so a release does not restart it.
    if (!countdown.IsRunning()) countdown.Start();
}

void AFKChecker::Reflect(engine::TypeBuilder<AFKChecker>& t) {
    t.Field("afkThreshold", &AFKChecker::afkThreshold).Range(0, 86400);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AFKChecker>;
