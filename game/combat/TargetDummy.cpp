#include "game/combat/TargetDummy.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"

namespace game {

void TargetDummy::Awake() {
    _health = engine::Ref<HealthComponent>(Owner().GetComponent<HealthComponent>());
    if (HealthComponent* health = _health.Get()) {
        health->OnHealthChange().Subscribe(this, &TargetDummy::ShowHealth);
        health->OnDeath().Subscribe(this, &TargetDummy::OnDeath);
    }
}

void TargetDummy::OnEnable() { ShowHealth(); }

void TargetDummy::OnDestroy() {
    if (HealthComponent* health = _health.Get()) {
        health->OnHealthChange().Unsubscribe(this, &TargetDummy::ShowHealth);
        health->OnDeath().Unsubscribe(this, &TargetDummy::OnDeath);
    }
}

void TargetDummy::ShowHealth() {
    engine::WorldText* text = healthText.Get();
    const HealthComponent* health = _health.Get();
    // Whole points: a hit of 22.5 reads as a drop, not as a fraction.
    if (text && health) text->SetText(engine::FormatFloat(std::ceil(health->Health())));
}

void TargetDummy::OnDeath() {
    Invoke("Fall", fallDelay, [this] { Owner().SetActive(false); });
}

}  // namespace game
