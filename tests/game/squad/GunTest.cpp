// Weapons: what one shot launches (damage, critical flag, direction, lifetime), gun factories
// arming soldiers, and the equipment arming the whole army.
#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/Gun.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/ShootingConfigSo.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {
namespace {

using engine::SceneObject;

// The tests fire guns at known settings and read the outcome off the projectiles themselves. Each
// gun shares one config and one projectile template; a shot shows up in Shots() through its
// MissileImpact, which carries damage and hit mask, while the launch force sits on the PhysicsBody
// of the same object. Single-gun tests hand a bare muzzle to the gun, and the later ones go
// through factories and soldiers, which need MakeLeader before any soldier is added. Forces are
// read before time is stepped, and the pool tests step time on purpose.
class GunTest : public SquadFixture {
protected:
    GunTest() {
        // Templates live in their own scene, so the bullet template, which also carries a
        // MissileImpact, is not counted by Shots(): a test in which nothing fires expects an empty
        // list.
        engine::Scene& store = World().TemplateStore();
        bullet = World().CreateObject("Bullet", &store);
        bullet->AddComponent<engine::PhysicsBody>();
        bullet->AddComponent<game::Missile>();
        bullet->AddComponent<game::MissileMover>();
        bullet->AddComponent<game::MissileImpact>();
        config = std::make_unique<game::ShootingConfigSo>();
        config->projectileTemplate = bullet;
        config->hitsMask = engine::LayerMask::Layer(kEnemyLayer);
    }

    // A gun model: its first child is the muzzle, 0.5 ahead; a second child to tell them apart.
    SceneObject* MakeGunModel(const std::string& name) {
        engine::Scene& store = World().TemplateStore();
        SceneObject* model = World().CreateObject(name, &store);
        // The muzzle has to be parented before the sight, because the tests look it up as
        // Child(0). Only the muzzle is moved, to 0.5 ahead, so a shot leaving from the wrong child
        // would start at another place.
        SceneObject* muzzle = World().CreateObject("Muzzle", &store);
        muzzle->Node().SetParent(&model->Node(), false);
        muzzle->Node().SetLocalPosition({0, 0, 0.5f});
        SceneObject* sight = World().CreateObject("Sight", &store);
        sight->Node().SetParent(&model->Node(), false);
        return model;
    }
    // The fixture keeps ownership and hands out a raw pointer. It stays valid when more factories
    // are added, since the vector moves the unique_ptrs and not the factories. All factories share
    // the one config, so a change to it reaches every gun.
    game::GenericGunFactory* MakeFactory(const std::string& model, float damage) {
        factories.push_back(std::make_unique<game::GenericGunFactory>());
        factories.back()->gunTemplate = MakeGunModel(model);
        factories.back()->damage = damage;
        factories.back()->shootingConfig = config.get();
        return factories.back().get();
    }

    // The projectiles launched so far (live ones, in creation order).
    std::vector<game::MissileImpact*> Shots() {
        std::vector<game::MissileImpact*> shots;
        engine::FindObjectsOfType(shots);
        return shots;
    }

    SceneObject* bullet = nullptr;
    // Members are destroyed in reverse order, so the factories go before the config they point to.
    std::unique_ptr<game::ShootingConfigSo> config;
    std::vector<std::unique_ptr<game::GenericGunFactory>> factories;
};

// A critical chance of 0 or below never gives a critical and 100 always does, which makes the
// random roll predictable; twenty shots per case would expose a stray result. Worked through: 10 +
// 5 = 15, a critical makes it 15 * 1.5 = 22.5, and (0 + 8) * 1.5 = 12. All these values are exact
// in a float, so plain equality is enough.
TEST_F(GunTest, ShotDamageIsPowerPlusGunDamageAndHalfAgainOnACritical) {
    struct Case {
        float power;
        float gunDamage;
        float critical;
        float damage;
        bool isCrit;
    };
    SceneObject* muzzle = Make("Muzzle");
    for (const Case c : {Case{10, 5, 0, 15, false}, Case{10, 5, 100, 22.5f, true}, Case{0, 8, 100, 12, true},
                         Case{3, 0, -5, 3, false}}) {
        SCOPED_TRACE("power " + std::to_string(c.power) + ", critical " + std::to_string(c.critical));
        game::Gun gun(config.get(), muzzle, c.gunDamage);
        gun.SetStatFormEntity(Stats(c.power, 1, c.critical));
        for (int shot = 0; shot < 20; ++shot) {
            // No time passes in this test, so earlier shots stay live and pile up; the count is
            // compared with the one just before the shot.
            const size_t before = Shots().size();
            gun.Shoot();
            const std::vector<game::MissileImpact*> shots = Shots();
            ASSERT_EQ(shots.size(), before + 1);
            const game::MissileImpact& impact = *shots.back();
            EXPECT_EQ(impact.damageInfo.DMG, c.damage);
            EXPECT_EQ(impact.damageInfo.IsCrit, c.isCrit);
            EXPECT_EQ(impact.hitsLayerMask, config->hitsMask);
        }
    }
}

TEST_F(GunTest, WithoutSpreadTheShotLeavesTheMuzzleExactlyAlongItsForward) {
    config->spread = glm::vec3(0);
    config->projectileForce = 1500;
    SceneObject* muzzle = Make("Muzzle");
    muzzle->Node().SetPosition({2, 1, 7});
    // A yaw of 90 degrees turns the forward axis from +z to +x, so a gun that ignored the muzzle's
    // rotation would push along z and fail the check on x.
    muzzle->Node().SetRotation(engine::QuaternionFromEuler({0, 90, 0}));
    game::Gun gun(config.get(), muzzle, 1);
    gun.Shoot();
    const game::MissileImpact& shot = *Shots().back();
    const engine::PhysicsBody& body = *shot.Owner().GetComponent<engine::PhysicsBody>();
    EXPECT_EQ(body.PendingForce(), muzzle->Node().Forward() * 1500.0f);
    EXPECT_NEAR(body.PendingForce().x, 1500, 1e-2f);
    EXPECT_EQ(shot.Node().Position(), glm::vec3(2, 1, 7));
    // The projectile keeps the identity rotation (glm puts w first) although the muzzle is turned;
    // only the force carries the direction.
    EXPECT_EQ(shot.Node().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(GunTest, SpreadDeviatesEveryShotWithinItsBoundsPerAxis) {
    config->spread = {0.1f, 0.2f, 0.05f};
    SceneObject* muzzle = Make("Muzzle");
    game::Gun gun(config.get(), muzzle, 1);
    for (int i = 0; i < 50; ++i) {
        gun.Shoot();
        // Dividing the force by its configured strength gives back the direction. The muzzle is
        // not rotated, so subtracting +z leaves the deviation alone: a direction of (0.07, 0, 1)
        // deviates by 0.07 in x, within 0.1. The 1e-6 allows for rounding.
        const glm::vec3 direction =
            Shots().back()->Owner().GetComponent<engine::PhysicsBody>()->PendingForce() / config->projectileForce;
        const glm::vec3 deviation = direction - glm::vec3(0, 0, 1);
        EXPECT_NE(direction, glm::vec3(0, 0, 1));
        EXPECT_LE(std::abs(deviation.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(deviation.y), 0.2f + 1e-6f);
        EXPECT_LE(std::abs(deviation.z), 0.05f + 1e-6f);
    }
}

TEST_F(GunTest, ProjectileGoesBackToItsPoolHalfASecondAfterTheShot) {
    SceneObject* muzzle = Make("Muzzle");
    game::Gun gun(config.get(), muzzle, 1);
    gun.Shoot();
    // This reference stays usable after the projectile is retired, because the pool switches the
    // object off instead of destroying it. It is still active at 0.45 s and inactive at 0.55 s,
    // which brackets the half second.
    SceneObject& shot = Shots().back()->Owner();
    Step(0.45f);
    EXPECT_TRUE(shot.ActiveSelf());
    Step(0.1f);
    EXPECT_FALSE(shot.ActiveSelf());
    gun.Shoot();
    EXPECT_EQ(&Shots().back()->Owner(), &shot) << "the next shot reuses it";
}

TEST_F(GunTest, AGunWhoseModelIsGoneDoesNotShoot) {
    SceneObject* muzzle = Make("Muzzle");
    game::Gun gun(config.get(), muzzle, 1);
    // A frame runs between the destruction and the shot, so the gun is left holding a muzzle that
    // no longer exists.
    engine::Destroy(*muzzle);
    Frames(1);
    gun.Shoot();
    EXPECT_TRUE(Shots().empty());
}

TEST_F(GunTest, EquipReplacesOnlyTheFirstHandChildAndFiresFromTheNewMuzzle) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(1, true);
    game::SoldierAgent& soldier = *Soldier(0);
    engine::SceneNode& hand = soldier.hand->Node();
    game::GenericGunFactory* rifle = MakeFactory("Rifle", 5);
    game::GenericGunFactory* minigun = MakeFactory("Minigun", 15);
    soldier.EquipWeapon(*rifle, Stats(10, 1, 0));
    // The trinket joins the hand after the rifle, so the rifle is child 0 and the trinket child 1.
    // Equipping again takes child 0 out and appends the new gun, which leaves the trinket first
    // and the minigun second.
    SceneObject* trinket = Make("Trinket", soldier.hand.Get());
    ASSERT_EQ(hand.ChildCount(), 2u);
    engine::Ref<SceneObject> oldGun(&hand.Child(0)->Owner());
    EXPECT_EQ(oldGun->Name(), "Rifle");

    soldier.EquipWeapon(*minigun, Stats(10, 1, 0));
    Frames(1);

    ASSERT_FALSE(oldGun.IsNull()) << "gun models go back to their pool rather than being destroyed";
    EXPECT_FALSE(oldGun->ActiveSelf());
    EXPECT_EQ(oldGun->Node().Parent(), nullptr) << "out of the hand and out of play";
    ASSERT_EQ(hand.ChildCount(), 2u);
    EXPECT_EQ(&hand.Child(0)->Owner(), trinket);
    SceneObject& newGun = hand.Child(1)->Owner();
    EXPECT_EQ(newGun.Name(), "Minigun");
    EXPECT_EQ(newGun.Node().LocalPosition(), glm::vec3(0)) << "the template's local placement under the hand";
    soldier.PerformAttack();
    const game::MissileImpact& shot = *Shots().back();
    // Power 10 plus the minigun's 15, with a critical chance of 0; the rifle would have given 15.
    EXPECT_EQ(shot.damageInfo.DMG, 25);
    EXPECT_EQ(shot.Node().Position(), newGun.Node().Child(0)->Position());
}

TEST_F(GunTest, TwoEquipsInOneFrameLeaveOneGun) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(1, true);
    game::SoldierAgent& soldier = *Soldier(0);
    game::GenericGunFactory* rifle = MakeFactory("Rifle", 5);
    game::GenericGunFactory* blaster = MakeFactory("Blaster", 10);
    soldier.EquipWeapon(*rifle, nullptr);
    Frames(1);
    soldier.EquipWeapon(*blaster, nullptr);
    // The second equip comes before any frame has run, so the blaster must already be out of the
    // hand by then. If its removal waited for the frame's end, the hand could finish with two
    // guns.
    soldier.EquipWeapon(*rifle, nullptr);
    Frames(1);
    engine::SceneNode& hand = soldier.hand->Node();
    ASSERT_EQ(hand.ChildCount(), 1u);
    EXPECT_EQ(hand.Child(0)->Owner().Name(), "Rifle");
}

TEST_F(GunTest, EquipmentArmsTheArmyBuiltBeforeItsStartAndASwitchRearmsIt) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(3, true);
    game::GenericGunFactory* rifle = MakeFactory("Rifle", 5);
    game::GenericGunFactory* blaster = MakeFactory("Blaster", 10);
    // The leader is switched off while the component is added, so the factory is set before the
    // equipment can start. Switching it on again arms nobody yet; the guns appear with the next
    // frame.
    leader->SetActive(false);
    auto* equipment = leader->AddComponent<game::PlayerEquipment>();
    equipment->gunFactory = rifle;
    leader->SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Soldier(i)->gun) << "armed before its first frame, not when created";
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Soldier(i)->gun);
        EXPECT_EQ(Soldier(i)->hand->Node().Child(0)->Owner().Name(), "Rifle");
    }

    equipment->SetWeaponFactory(blaster);
    EXPECT_EQ(equipment->GetWeaponFactory(), blaster);
    Frames(1);
    // One attack order gives one shot per soldier, so three shots also show that the replaced
    // rifles no longer fire.
    commander->ExecuteAttackForMilitary();
    const std::vector<game::MissileImpact*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::SceneNode& hand = Soldier(i)->hand->Node();
        ASSERT_EQ(hand.ChildCount(), 1u);
        EXPECT_EQ(hand.Child(0)->Owner().Name(), "Blaster");
        EXPECT_EQ(shots[size_t(i)]->damageInfo.DMG, 10) << "no stats: the gun's damage alone";
    }
}

}  // namespace
}  // namespace gametest
