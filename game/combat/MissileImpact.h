#pragma once
// MissileImpact: looks ahead along the missile's flight every physics step with a sphere sweep
// as long as the step's travel; on a hit it places the missile at the surface, leaves a pooled
// effect, damages what it hit (or sets off the effect's blast) and returns the missile to its
// pool in the same step, so a missile never hits twice.

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/DamageInfo.h"
#include "game/combat/Missile.h"
#include "engine/anim/ParticleEffect.h"

namespace game {

class MissileImpact final : public MissileComponent {
public:
    engine::Ref<engine::SceneObject> impactParticle;  // effect template left at the impact point
    bool canCauseDamage = true;                       // false: the effect's BlastDamage goes off
    float colliderOffset = 0.2f;
    float radius = 0.1f;

    engine::LayerMask hitsLayerMask;  // set by the shooter
    float detectionDistance = 0;
    DamageInfo damageInfo;            // set by the shooter
    engine::Ref<engine::SceneObject> impact;

    static void Reflect(engine::TypeBuilder<MissileImpact>& t);

    void Initialize(engine::LayerMask hitsMask, DamageInfo damage);

protected:
    void FixedUpdate() override;
};

}  // namespace game
