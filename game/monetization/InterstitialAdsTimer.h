#pragma once
// InterstitialAdsTimer: the cool-down between interstitials. AreOtherConditionsMet is true from
// program start until the cool-down is first started, false while it counts, and true again
// once it has run out. It keeps its countdown current every frame; nothing in the game reads it
// yet, and it shows no ad. Survives scene loads. "Program start" is the current engine's.

#include <optional>
#include <string>

#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/core/CountdownTimer.h"
#include "game/core/Singleton.h"

namespace game {

class InterstitialAdsTimer : public Singleton<InterstitialAdsTimer>, public engine::ValidatedFields {
public:
    float interstitialThreshold = 60;  // seconds
    float elapsedTime = 0;             // remaining / threshold, refreshed every frame
    std::optional<CountdownTimer> interstitialAdsTimer;  // made before the first frame

    static void Reflect(engine::TypeBuilder<InterstitialAdsTimer>& t);

    // True until the countdown first starts, for the life of the current engine.
    static bool& isInitialUpdate();

    void StartInterstitialTimer();
    bool AreOtherConditionsMet() const;

    std::string Validate() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    CountdownTimer& Countdown();
    void ClearInitialUpdate();
};

}  // namespace game
