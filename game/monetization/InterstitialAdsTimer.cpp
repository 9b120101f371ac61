/*
 * Combines a countdown, created on first need, with a flag that lives as long as the engine rather
 * than the component. StartInterstitialTimer starts the countdown, Update advances it, and its
 * start event clears the flag. From then on the countdown alone decides what AreOtherConditionsMet
 * returns.
 */
#include "game/monetization/InterstitialAdsTimer.h"

#include <cmath>

#include "engine/core/CurrentWorld.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EngineStatic.h"

namespace game {

namespace {
// EngineStatic finds its object by type, so the flag gets a struct of its own instead of sharing a
// plain bool.
struct InitialUpdate {
    bool value = true;
};
}  // namespace

bool& InterstitialAdsTimer::isInitialUpdate() { return EngineStatic<InitialUpdate>().value; }

std::string InterstitialAdsTimer::Validate() const {
    // The isfinite test is needed as well, because NaN <= 0 is false and would pass.
    if (!std::isfinite(interstitialThreshold) || interstitialThreshold <= 0)
        return "interstitialThreshold: " + engine::FormatFloat(interstitialThreshold) +
               " must be a number of seconds above 0 (the cool-down between interstitials)";
    return {};
}

void InterstitialAdsTimer::Awake() {
    Singleton<InterstitialAdsTimer>::Awake();
    // A duplicate that did not become the instance is not kept across scene loads.
    if (IsInstance()) engine::DontDestroyOnLoad(Owner());
}

void InterstitialAdsTimer::Start() { Countdown(); }

CountdownTimer& InterstitialAdsTimer::Countdown() {
    // A start asked for before the first frame makes the countdown then.
    if (!interstitialAdsTimer) {
        // The threshold is read only here; later changes to the field do not reach an existing
        // countdown.
        interstitialAdsTimer.emplace(interstitialThreshold);
        interstitialAdsTimer->OnTimerStart.Subscribe(this, &InterstitialAdsTimer::ClearInitialUpdate);
    }
    return *interstitialAdsTimer;
}

void InterstitialAdsTimer::ClearInitialUpdate() {
    if (isInitialUpdate()) isInitialUpdate() = false;
}

void InterstitialAdsTimer::Update() {
    CountdownTimer& countdown = Countdown();
    countdown.Tick(engine::Time::DeltaTime());
    elapsedTime = countdown.Progress();
}

void InterstitialAdsTimer::StartInterstitialTimer() {
    CountdownTimer& countdown = Countdown();
    // Asking again during a cool-down does not restart it.
    if (!countdown.IsRunning()) countdown.Start();
}

bool InterstitialAdsTimer::AreOtherConditionsMet() const {
    return isInitialUpdate() || !interstitialAdsTimer || interstitialAdsTimer->IsFinished();
}

void InterstitialAdsTimer::Reflect(engine::TypeBuilder<InterstitialAdsTimer>& t) {
    t.Field("interstitialThreshold", &InterstitialAdsTimer::interstitialThreshold).Range(0, 86400);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::InterstitialAdsTimer>;
