/*
 * Builds the pieces of a fight in a test world: templates go into the world's template store,
 * while targets and ground stand in the scene. MissileTemplate ties a missile to the effect it
 * leaves, so the effect template has to exist first. Shoot then takes a copy from the pool, pushes
 * it and arms it, and the test runs physics steps to let it fly. HitLog listens on a target to
 * record what the flight did to it.
 */
#pragma once
// The combat test world: missile and effect templates built the way content builds them,
// shooting them the way the guns and the rocket rain do, and damageable targets on layers.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BlastDamage.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/core/PoolHelper.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

// Hears every event of one damageable thing.
struct HitLog {
    std::vector<std::string> heard;
    // Subscribes by this log's address and never unsubscribes, so the log must not move or die
    // while the target can still raise events.
    void Subscribe(game::IDamageable& target) {
        target.OnHealthChange().Subscribe(this, &HitLog::OnHealthChange);
        target.OnTakingDamage().Subscribe(this, &HitLog::OnTakingDamage);
        target.OnDeath().Subscribe(this, &HitLog::OnDeath);
    }
    void OnHealthChange() { heard.push_back("change"); }
    void OnTakingDamage(float damage) { heard.push_back("damage " + std::to_string(int(damage))); }
    void OnDeath() { heard.push_back("death"); }
};

class CombatFixture : public enginetest::EngineFixture {
protected:
    // Distinct layers, so that a mask made from one leaves the others out: a bullet armed for
    // kEnemyLayer flies through a target on kSoldierLayer.
    static constexpr int kSoldierLayer = 8;
    static constexpr int kEnemyLayer = 9;
    static constexpr int kGroundLayer = 10;

    engine::SceneObject* Template(const std::string& name) {
        return World().CreateObject(name, &World().TemplateStore());
    }
    // An impact effect; with a blast it is what a rocket leaves.
    engine::SceneObject* EffectTemplate(const std::string& name, bool blast) {
        engine::SceneObject* effect = Template(name);
        if (blast) effect->AddComponent<game::BlastDamage>();
        return effect;
    }
    // Keeps a pointer to `impact`, which must outlive the missiles. Rockets pass canCauseDamage
    // false because their blast deals the damage.
    engine::SceneObject* MissileTemplate(const std::string& name, const engine::SceneObject& impact,
                                         bool canCauseDamage, bool useGravity, float mass = 1) {
        engine::SceneObject* missile = Template(name);
        auto* body = missile->AddComponent<engine::PhysicsBody>();
        body->useGravity = useGravity;
        body->mass = mass;
        missile->AddComponent<game::Missile>();
        missile->AddComponent<game::MissileMover>();
        auto* sweep = missile->AddComponent<game::MissileImpact>();
        sweep->impactParticle = &impact;
        sweep->canCauseDamage = canCauseDamage;
        // Gravity also picks the sweep size. A rocket at height 0.31 with radius 0.3 therefore
        // hangs 0.01 above ground whose top is at 0.
        sweep->radius = useGravity ? 0.3f : 0.15f;
        return missile;
    }
    // As a shooter does it: from the pool with no rotation, pushed, armed, and for bullets
    // given their self-release.
    engine::SceneObject* Shoot(const engine::SceneObject& missileTemplate, const glm::vec3& from,
                               const glm::vec3& force, engine::LayerMask mask, game::DamageInfo damage,
                               float selfRelease = 0) {
        engine::SceneObject* missile = game::PoolHelper::Reuse(missileTemplate, from, glm::quat(1, 0, 0, 0));
        missile->GetComponent<game::MissileMover>()->AddForce(force);
        missile->GetComponent<game::MissileImpact>()->Initialize(mask, damage);
        // Zero means no self-release. GetOrAdd matters because a reused missile may still carry
        // the SelfDestruct of an earlier shot.
        if (selfRelease > 0)
            game::SceneObjectExtensions::GetOrAdd<game::SelfDestruct>(*missile)->Initialize(selfRelease);
        return missile;
    }
    // The sphere's radius shifts the point of impact: a target at z 10 is met at z 9.5. Health is
    // written to the fields, not through SetHealth, which would raise a change.
    game::HealthComponent* Target(const std::string& name, const glm::vec3& at, float health, int layer) {
        engine::SceneObject* target = Make(name);
        target->SetLayer(layer);
        target->Node().SetPosition(at);
        target->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* component = target->AddComponent<game::HealthComponent>();
        component->health = health;
        component->maxHealth = health;
        return component;
    }
    engine::SceneObject* Ground() {
        engine::SceneObject* ground = Make("Ground");
        ground->SetLayer(kGroundLayer);
        // The box is 1 high, so a centre at -0.5 puts its top exactly at y 0.
        ground->Node().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        return ground;
    }
    // One frame holding exactly one physics step.
    void PhysicsStep() { World().RunFrame(engine::FrameClock::kFixedDeltaTime); }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

}  // namespace gametest
