#pragma once
// TargetDummy: a practice target for the squad on tracks without monsters. It shows its health
// above itself and drops out of play when it dies, so the squad's sensor stops seeing it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/WorldText.h"
#include "game/combat/HealthComponent.h"

namespace game {

class TargetDummy : public engine::Behaviour {
public:
    engine::Ref<engine::WorldText> healthText;
    float fallDelay = 0.2f;  // seconds between the killing hit and leaving play

    static void Reflect(engine::TypeBuilder<TargetDummy>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowHealth();
    void OnDeath();

    engine::Ref<HealthComponent> _health;
    // The whole points on the text now: every hit asks, and most leave the number as it was.
    float _shownHealth = -1;
    bool _showing = false;
};

}  // namespace game
