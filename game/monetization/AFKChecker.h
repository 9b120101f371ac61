#pragma once
// AFKChecker: an idle countdown that runs while the screen is not touched. A press freezes it at
// its full length; a release lets it run again; when it runs out it starts over from
// afkThreshold. It keeps its state current every frame; nothing in the game reads it yet.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/core/CountdownTimer.h"

namespace game {

class AFKChecker : public engine::Behaviour, public engine::ValidatedFields {
public:
    float afkThreshold = 30;  // seconds
    float elapsedTime = 0;    // remaining / threshold
    std::optional<CountdownTimer> afkTimer;  // made before the first frame
    bool isAFKRequested = false;             // whether the countdown advances

    static void Reflect(engine::TypeBuilder<AFKChecker>& t);

    void PlayerPerformedAction();
    void ResetAFKTimer();
    void HandlePlayerAFK();

    std::string Validate() const override;

protected:
    void Start() override;
    void Update() override;

private:
    CountdownTimer& Countdown();
};

}  // namespace game
