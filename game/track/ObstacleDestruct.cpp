/*
 * Ties an obstacle's health to its label and to its destruction. Awake finds the health component,
 * fills it and subscribes two handlers: damage refreshes the label, death runs Break. OnDestroy
 * takes both handlers off again, provided the component still exists. Missing references are
 * logged or skipped, so an obstacle without a label or an effect still breaks.
 */
#include "game/track/ObstacleDestruct.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/BlastDamage.h"
#include "game/core/PoolHelper.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "game/flow/CameraShakeCall.h"
#include "game/ui/ExplosionSoundCall.h"

namespace game {

void ObstacleDestruct::Awake() {
    health = engine::Ref<HealthComponent>(Owner().GetComponent<HealthComponent>());
    HealthComponent* life = health.Get();
    if (!life) {
        engine::Log::Error("ObstacleDestruct on \"" + Owner().Name() +
                           "\": the object has no HealthComponent; the obstacle cannot be broken");
        // Without health there is nothing to subscribe to, so the label keeps its authored text
        // and Break is never reached.
        return;
    }
    life->health = life->maxHealth;  // written directly: nobody hears a change
    // The direct write raises no event, so the first label has to be set here.
    ShowHealth(life->maxHealth);
    life->OnDeath().Subscribe(this, &ObstacleDestruct::Break);
    life->OnTakingDamage().Subscribe(this, &ObstacleDestruct::OnTakingDamage);
}

void ObstacleDestruct::OnDestroy() {
    if (HealthComponent* life = health.Get()) {
        life->OnDeath().Unsubscribe(this, &ObstacleDestruct::Break);
        life->OnTakingDamage().Unsubscribe(this, &ObstacleDestruct::OnTakingDamage);
    }
}

void ObstacleDestruct::ShowHealth(float value) {
    if (engine::WorldText* text = healthText.Get()) text->SetText(engine::FormatFloat(value));
}

void ObstacleDestruct::OnTakingDamage(float) {
    // The damage amount is ignored: the label shows the component's current health instead of
    // keeping a count of its own that could drift from it.
    if (const HealthComponent* life = health.Get()) ShowHealth(life->Health());
}

void ObstacleDestruct::Break() {
    // Destruction waits for the end of the frame, which is why the code below can still use
    // Owner() and Node().
    engine::Destroy(Owner());
    PlayExplosionSound();
    ShakeGameplayCamera(kShakeDuration, kShakeStrength);

    const engine::SceneObject* particle = explosionParticle.Get();
    // Logged only when damage was wanted; an obstacle with neither effect nor damage is a valid
    // setup.
    if (!particle && canCauseDamage)
        engine::Log::Error("ObstacleDestruct on \"" + Owner().Name() +
                           "\": canCauseDamage is true but explosionParticle is not set; nothing was hurt");
    if (particle) {
        // The identity quaternion (w = 1) gives the effect no rotation, however the obstacle was
        // turned.
        engine::SceneObject* effect = PoolHelper::Reuse(*particle, Node().Position(), glm::quat(1, 0, 0, 0));
        BlastDamage* blast = effect->GetComponent<BlastDamage>();
        if (canCauseDamage && blast) {
            blast->Initialize(histMask);  // the blast returns its effect to the pool itself
        } else {
            // Effects that are not meant to hurt come through here too, so the flag is tested
            // again before logging.
            if (canCauseDamage)
                engine::Log::Error("ObstacleDestruct on \"" + Owner().Name() +
                                   "\": canCauseDamage is true but explosionParticle has no BlastDamage; nothing "
                                   "was hurt");
            // A reused effect may still carry the SelfDestruct added by an earlier break; GetOrAdd
            // keeps a second one from being stacked on it.
            SceneObjectExtensions::GetOrAdd<SelfDestruct>(*effect)->Initialize(kEffectLifetime);
        }
    }

    onDestrucableEvent.Invoke();
}

void ObstacleDestruct::Reflect(engine::TypeBuilder<ObstacleDestruct>& t) {
    t.Field("canCauseDamage", &ObstacleDestruct::canCauseDamage)
        .Field("histMask", &ObstacleDestruct::histMask)
        .Field("healthText", &ObstacleDestruct::healthText)
        .Field("explosionParticle", &ObstacleDestruct::explosionParticle).Carrying<engine::ParticleEffect>()
        .Field("onDestrucableEvent", &ObstacleDestruct::onDestrucableEvent);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ObstacleDestruct>;
