#include "game/combat/TargetDummy.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void TargetDummy::Awake() {
    _health = engine::Ref<HealthComponent>(Owner().GetComponent<HealthComponent>());
    if (HealthComponent* health = _health.Get()) {
        health->OnHealthChange().Subscribe(this, &TargetDummy::ShowHealth);
        health->OnDeath().Subscribe(this, &TargetDummy::OnDeath);
    }
}

void TargetDummy::OnEnable() {
    _showing = false;  // the text may have been changed while the dummy was away
    ShowHealth();
}

void TargetDummy::OnDestroy() {
    if (HealthComponent* health = _health.Get()) {
        health->OnHealthChange().Unsubscribe(this, &TargetDummy::ShowHealth);
        health->OnDeath().Unsubscribe(this, &TargetDummy::OnDeath);
    }
}

void TargetDummy::ShowHealth() {
    engine::WorldText* text = healthText.Get();
    const HealthComponent* health = _health.Get();
    if (!text || !health) return;
    // Whole points: a hit of 22.5 reads as a drop, not as a fraction.
    const float shown = std::ceil(health->Health());
    if (_showing && shown == _shownHealth) return;
    text->SetText(engine::FormatFloat(shown));
    _shownHealth = shown;
    _showing = true;
}

void TargetDummy::OnDeath() {
    Invoke("Fall", fallDelay, [this] { Owner().SetActive(false); });
}

void TargetDummy::Reflect(engine::TypeBuilder<TargetDummy>& t) {
    t.Field("healthText", &TargetDummy::healthText).Field("fallDelay", &TargetDummy::fallDelay).Range(0, 600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::TargetDummy>;
