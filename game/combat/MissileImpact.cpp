#include "game/combat/MissileImpact.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/BlastDamage.h"
#include "game/combat/IDamageable.h"
#include "game/core/PoolHelper.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"

namespace game {

namespace {

constexpr float kImpactLifetime = 0.5f;

// The shortest rotation taking the up axis onto `normal` (a unit vector).
glm::quat UpAlong(const glm::vec3& normal) {
    const glm::vec3 up{0, 1, 0};
    const float cosine = glm::dot(up, normal);
    if (cosine < -0.9999f) return glm::quat(0, 1, 0, 0);  // straight down: half a turn about x
    const glm::vec3 axis = glm::cross(up, normal);
    return glm::normalize(glm::quat(1 + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void MissileImpact::Initialize(engine::LayerMask hitsMask, DamageInfo damage) {
    hitsLayerMask = hitsMask;
    damageInfo = damage;
}

void MissileImpact::FixedUpdate() {
    engine::PhysicsBody* body = Body();
    if (!body) return;

    const glm::vec3 velocity = body->velocity;
    detectionDistance = glm::length(velocity) * engine::Time::DeltaTime();
    glm::vec3 direction = velocity;
    // A falling missile also looks down, so a slow rocket still finds the ground under it.
    if (body->useGravity && !body->isKinematic) {
        const glm::vec3 gravity = engine::Physics::Gravity();
        if (gravity != glm::vec3(0)) direction += glm::normalize(gravity);
    }

    engine::SceneNode& node = Owner().Node();
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(node.Position(), radius, direction, detectionDistance, hit, hitsLayerMask)) return;

    engine::SceneObject& target = hit.collider->Owner();
    node.SetPosition(hit.point + hit.normal * colliderOffset);

    engine::SceneObject* effect = nullptr;
    if (const engine::SceneObject* particle = impactParticle.Get()) {
        effect = PoolHelper::Reuse(*particle, node.Position(), UpAlong(hit.normal));
        SceneObjectExtensions::GetOrAdd<SelfDestruct>(*effect)->Initialize(kImpactLifetime);
    }
    impact = engine::Ref<engine::SceneObject>(effect);

    if (!canCauseDamage) {
        if (BlastDamage* blast = effect ? effect->GetComponent<BlastDamage>() : nullptr)
            blast->Initialize(hitsLayerMask);
        else
            engine::Log::Error("MissileImpact on \"" + Owner().Name() +
                               "\": canCauseDamage is false but impactParticle has no BlastDamage; nothing exploded");
    } else if (IDamageable* damageable = target.GetComponent<IDamageable>()) {
        damageable->TakeDamage(damageInfo);
    }

    // Through the missile's own SelfDestruct when it has one (the shooter's), which also drops
    // that pending release: otherwise it would give the missile back a second time.
    if (SelfDestruct* timer = Owner().GetComponent<SelfDestruct>())
        timer->Destruct();
    else
        PoolHelper::Release(Owner(), true);
}

void MissileImpact::Reflect(engine::TypeBuilder<MissileImpact>& t) {
    t.Base<MissileComponent>()
        .Field("impactParticle", &MissileImpact::impactParticle).Carrying<engine::ParticleEffect>()
        .Field("canCauseDamage", &MissileImpact::canCauseDamage)
        .Field("colliderOffset", &MissileImpact::colliderOffset).Range(-1e3, 1e3)
        .Field("radius", &MissileImpact::radius).Range(0, 1e3);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MissileImpact>;
