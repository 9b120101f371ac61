// Missiles in flight: the push, the look-ahead sweep, what a bullet does to what it hits, and
// how the missile and its impact effect go back to their pools.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "tests/game/combat/CombatFixture.h"

namespace gametest {
namespace {

using engine::LayerMask;
using engine::Ref;
using engine::SceneObject;
using Events = std::vector<std::string>;

class MissileTest : public CombatFixture {
protected:
    MissileTest() {
        impactEffect = EffectTemplate("BulletImpact", false);
        bullet = MissileTemplate("Bullet", *impactEffect, true, false);
    }

    // What the gun gives a bullet: 50 units per second after its first step.
    SceneObject* Fire(const glm::vec3& from, game::DamageInfo damage = {12, false}) {
        return Shoot(*bullet, from, {0, 0, 50 / engine::FrameClock::kFixedDeltaTime}, LayerMask::Layer(kEnemyLayer),
                     damage, 0.5f);
    }

    SceneObject* impactEffect = nullptr;
    SceneObject* bullet = nullptr;
};

TEST_F(MissileTest, AForceActsForOneStepAndTheSweepLooksAsFarAsTheStepWillCarry) {
    SceneObject* heavy = MissileTemplate("Shell", *impactEffect, true, false, 2);
    SceneObject* shell = Shoot(*heavy, {0, 0, 0}, {0, 0, 5000}, LayerMask::Layer(kEnemyLayer), {1, false});
    auto* sweep = shell->GetComponent<game::MissileImpact>();
    engine::PhysicsBody* body = shell->GetComponent<game::Missile>()->Rigid();
    ASSERT_EQ(body, shell->GetComponent<engine::PhysicsBody>());

    PhysicsStep();
    ExpectNear(body->velocity, {0, 0, 50});  // 5000 x 0.02 / 2
    EXPECT_FLOAT_EQ(sweep->detectionDistance, 0) << "the sweep ran before the push moved it";

    PhysicsStep();
    ExpectNear(body->velocity, {0, 0, 50});  // the force was used up by one step
    EXPECT_FLOAT_EQ(sweep->detectionDistance, 1);
}

TEST_F(MissileTest, ARocketUnderGravityAlsoLooksDown) {
    // Creeping sideways 0.01 above the ground: its flight alone would never meet it.
    Ground();
    SceneObject* blastEffect = EffectTemplate("Blast", true);
    SceneObject* rocketTemplate = MissileTemplate("Rocket", *blastEffect, false, true);
    SceneObject* rocket = Shoot(*rocketTemplate, {0, 0.31f, 0}, {0, 0, 0}, LayerMask::Layer(kGroundLayer), {1, false});
    rocket->GetComponent<engine::PhysicsBody>()->velocity = {1, 0, 0};

    PhysicsStep();

    EXPECT_FALSE(rocket->ActiveSelf());
    SceneObject* effect = rocket->GetComponent<game::MissileImpact>()->impact.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->Node().Position().y, 0.2f, 1e-4f) << "at the ground plus colliderOffset";
}

TEST_F(MissileTest, AHitDamagesOnceReleasesTheBulletInThatStepAndLeavesAnEffectForHalfASecond) {
    game::HealthComponent* target = Target("Monster", {0, 0, 10}, 30, kEnemyLayer);
    HitLog log;
    log.Subscribe(*target);
    SceneObject* shot = Fire({0, 0, 0});
    auto* sweep = shot->GetComponent<game::MissileImpact>();

    int steps = 0;
    while (log.heard.empty() && steps < 50) {
        ASSERT_TRUE(shot->ActiveSelf()) << "released before it hit";
        PhysicsStep();
        ++steps;
    }
    EXPECT_FALSE(shot->ActiveSelf()) << "released in the step that hit";
    for (int i = 0; i < 10; ++i) PhysicsStep();
    EXPECT_EQ(log.heard, (Events{"change", "damage 12"}));
    EXPECT_EQ(target->Health(), 18);

    // The effect sits at the missile's impact place (surface at z 9.5, 0.2 off it), up along the normal.
    Ref<SceneObject> effect = sweep->impact;
    ASSERT_TRUE(effect);
    EXPECT_NE(effect.Get(), impactEffect) << "a pooled copy, not the template";
    ExpectNear(effect->Node().Position(), {0, 0, 9.3f});
    ExpectNear(effect->Node().Up(), {0, 0, -1});

    Step(0.25f);  // 0.45 s after the hit
    EXPECT_TRUE(effect->ActiveSelf());
    Step(0.1f);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(game::PoolHelper::Reuse(*impactEffect), effect.Get());

    // The bullet went back once: its own 0.5 s release, long due now, did not give it back again.
    Step(0.5f);
    SceneObject* first = game::PoolHelper::Reuse(*bullet);
    SceneObject* second = game::PoolHelper::Reuse(*bullet);
    EXPECT_EQ(first, shot);
    EXPECT_NE(second, shot);
    EXPECT_EQ(first->GetComponent<engine::PhysicsBody>()->velocity, glm::vec3(0)) << "a reused missile starts at rest";
}

TEST_F(MissileTest, ABulletThatHitsNothingGoesBackAtRestAfterItsOwnDelay) {
    SceneObject* shot = Fire({0, 0, 0});
    auto* body = shot->GetComponent<engine::PhysicsBody>();
    body->angularVelocity = {0, 3, 0};
    Step(0.45f);
    EXPECT_TRUE(shot->ActiveSelf());
    Step(0.1f);
    EXPECT_FALSE(shot->ActiveSelf());
    EXPECT_EQ(body->velocity, glm::vec3(0));
    EXPECT_EQ(body->angularVelocity, glm::vec3(0));
}

TEST_F(MissileTest, WhatABulletDoesToWhatItMeets) {
    struct Case {
        const char* name;
        float health;  // < 0: no damage interface
        int layer;
        Events heard;
        float healthAfter;
        bool hit;
    };
    const Case cases[] = {
        {"a living target", 30, kEnemyLayer, {"change", "damage 12"}, 18, true},
        {"a dead target takes nothing", 0, kEnemyLayer, {"change"}, 0, true},
        {"a wall without the interface", -1, kEnemyLayer, {}, 0, true},
        {"something off the mask is flown through", 30, kSoldierLayer, {}, 30, false},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 10;  // each case on a lane of its own
        SceneObject* thing = nullptr;
        HitLog log;
        game::HealthComponent* health = nullptr;
        if (c.health >= 0) {
            health = Target(c.name, {lane, 0, 5}, c.health, c.layer);
            log.Subscribe(*health);
            thing = &health->Owner();
        } else {
            thing = Make(c.name);
            thing->SetLayer(c.layer);
            thing->Node().SetPosition({lane, 0, 5});
            thing->AddComponent<engine::BoxCollider>();
        }
        SceneObject* shot = Fire({lane, 0, 0});
        auto* sweep = shot->GetComponent<game::MissileImpact>();
        for (int i = 0; i < 15; ++i) PhysicsStep();  // to z 5 and beyond

        EXPECT_EQ(log.heard, c.heard);
        if (health) {
            EXPECT_EQ(health->Health(), c.healthAfter);
        }
        EXPECT_EQ(!shot->ActiveSelf(), c.hit) << "released on the hit, flying on otherwise";
        ASSERT_EQ(sweep->impact.Get() != nullptr, c.hit);
        if (c.hit) {
            EXPECT_NEAR(sweep->impact->Node().Position().z, 4.3f, 1e-4f);
        } else {
            EXPECT_GT(shot->Node().Position().z, 6);
        }
        thing->SetActive(false);
        sweep->impact.Reset();
    }
}

}  // namespace
}  // namespace gametest
