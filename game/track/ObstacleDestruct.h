#pragma once
// ObstacleDestruct: a breakable obstacle. It takes the health component on its own object to
// full health when created, shows what is left in healthText after every hit that took some,
// and breaks when the health reports death: the obstacle is destroyed (not pooled) at the end
// of the frame, the explosion sounds, the camera shakes, the explosion effect is taken from its
// pool where the obstacle stood (and blasts histMask when canCauseDamage), and
// onDestrucableEvent is raised last.

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/DesignerEvent.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/WorldText.h"
#include "game/combat/HealthComponent.h"
#include "engine/anim/ParticleEffect.h"

namespace game {

class ObstacleDestruct : public engine::Behaviour {
public:
    static constexpr float kShakeDuration = 0.5f;
    static constexpr float kShakeStrength = 1.5f;
    // How long an effect without a blast stays out of its pool; a blast gives itself the same.
    static constexpr float kEffectLifetime = 1.0f;

    engine::Ref<HealthComponent> health;  // found on the same object when created
    bool canCauseDamage = false;          // true: the explosion blasts histMask
    engine::LayerMask histMask;
    engine::Ref<engine::WorldText> healthText;
    // Must carry a BlastDamage when canCauseDamage is true.
    engine::Ref<engine::SceneObject> explosionParticle;
    engine::DesignerEvent onDestrucableEvent;  // raised last when the obstacle breaks

    static void Reflect(engine::TypeBuilder<ObstacleDestruct>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowHealth(float value);
    void OnTakingDamage(float damage);
    void Break();
};

}  // namespace game
