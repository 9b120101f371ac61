// The shipped soldiers, ranks and guns, loaded from the content folder as the game loads them:
// each rank's soldier is a working soldier, ranks and guns grow stronger in order, and a shipped
// gun fires from the tip of its barrel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/MissileImpact.h"
#include "game/squad/GenericGunFactory.h"
#include "game/stats/PlayerStat.h"
#include "tests/game/ShippedContent.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {
namespace {

// Puts the content assets to work on a live squad and checks how they behave together. The
// constructor registers the reflected types and loads the content into the fixture's world; each
// test then builds a leader or reads its template, fetches assets by path and inspects what comes
// out. The rank and gun tests carry the previous asset's figures through their loop, so the order
// of the loop is itself part of what is checked.
class SquadContentTest : public SquadFixture {
protected:
    SquadContentTest() {
        RegisterEveryType(types);
        assets = &LoadContent(World(), types);
    }

    // A miss is recorded with its path but does not end the test, and null is still returned, so
    // callers assert on the result before they dereference it.
    template <class T>
    T* Shipped(const std::string& path) {
        T* found = assets->FindAsset<T>(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    engine::TypeRegistry types;
    // Points at the database LoadContent returns by reference; the fixture does not own it.
    engine::AssetDatabase* assets = nullptr;
};

TEST_F(SquadContentTest, EveryRankMakesAWorkingSoldierAndEachRankIsBigger) {
    MakeLeader(30, 0);
    float previousScale = 0;
    for (int rank = 0; rank < 5; ++rank) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        auto* config = Shipped<game::UpgradeCharacterConfigSo>("data/soldiers/Rank" + std::to_string(rank) + ".json");
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->model.Get(),
                  assets->FindTemplate("templates/soldiers/Soldier" + std::to_string(rank) + ".json"));
        // The config joins the list before the level-up call, so this rank's entry is there when
        // the rank is raised and the next soldier is added.
        upgrade->agentsUpgradeData.emplace_back(config);
        upgrade->MilitaryLevelingUp(rank);
        manager->AddMultipleSoldiersToMilitary(1, true);
        // Expects the soldier just added to sit at the end of the troop list; lower indices hold
        // earlier ranks.
        game::SoldierAgent& soldier = *Soldier(manager->TroopCount() - 1);

        EXPECT_EQ(soldier.Owner().Layer(), engine::LayerMask::NameToLayer("Player"));
        EXPECT_EQ(soldier.detectorMask, engine::LayerMask::GetMask({"Enemy"}));
        ASSERT_TRUE(soldier.hand);
        EXPECT_EQ(soldier.hand->Name(), "Hand");
        ASSERT_TRUE(soldier.health);
        EXPECT_GT(soldier.health->MaxHealth(), 0) << "the removal loop needs soldiers that can die";
        ASSERT_TRUE(soldier.capsuleCollider);
        const engine::Animator& animator = *soldier.soldierAnimatorComponent->animator;
        for (const char* state : {"Idle", "Move", "Attack", "Death", "Dance"})
            EXPECT_TRUE(animator.HasState(engine::Animator::StringToHash(state))) << state;

        const float scale = soldier.Node().LocalScale().y;
        EXPECT_GT(scale, previousScale);
        previousScale = scale;
    }
}

// The stats blow the upgrade bursts up with the army, to (5, 2, 5) at the most: even then a
// cube is smaller than a soldier and the burst stays round the crowd, well inside the rails.
TEST_F(SquadContentTest, UpgradeBurstsAtTheirLargestAreSizedToTheSoldiers) {
    const engine::SceneObject* leaderTemplate = assets->FindTemplate("templates/squad/Leader.json");
    ASSERT_NE(leaderTemplate, nullptr);
    const auto* stats = leaderTemplate->GetComponent<game::PlayerStat>();
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(stats->statUpgradeParticle.size(), 3u);
    const auto* soldier = assets->FindTemplate("templates/soldiers/Soldier0.json")->GetComponent<engine::CapsuleCollider>();
    // Comes to 12 / 3 = 4, so the checks below allow a cube size under a twelfth of the soldier's
    // height and a speed times lifetime under 1.25.
    const float largest = (5 + 2 + 5) / 3.0f;  // the renderer sizes a burst by its mean scale
    for (const engine::Ref<engine::ParticleEffect>& ref : stats->statUpgradeParticle) {
        const engine::ParticleEffect* burst = ref.Get();
        ASSERT_NE(burst, nullptr);
        SCOPED_TRACE(burst->Owner().Name());
        EXPECT_LT(burst->size * largest, soldier->Height() / 3) << "a cube smaller than a soldier";
        EXPECT_LT(burst->speed * largest * burst->lifetime, 5) << "the fastest cube lands inside the rails of a centred squad";
    }
}

TEST_F(SquadContentTest, ShippedGunsGrowStrongerAndFireFromTheBarrelTip) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(1, true);
    game::SoldierAgent& soldier = *Soldier(0);
    float previousDamage = 0;
    // fireRate has to fall from gun to gun, so the start value lies far above the first gun's,
    // just as the damage starts at 0 and has to rise.
    float previousRate = 1e9f;
    for (const char* name : {"Rifle", "Blaster", "Minigun"}) {
        SCOPED_TRACE(name);
        auto* factory = Shipped<game::GenericGunFactory>(std::string("data/weapons/") + name + ".json");
        ASSERT_NE(factory, nullptr);
        ASSERT_TRUE(factory->shootingConfig);
        EXPECT_GT(factory->damage, previousDamage);
        EXPECT_LT(factory->shootingConfig->fireRate, previousRate);
        previousDamage = factory->damage;
        previousRate = factory->shootingConfig->fireRate;
        EXPECT_EQ(factory->shootingConfig->hitsMask, engine::LayerMask::GetMask({"Enemy", "Obstacle"}));

        soldier.EquipWeapon(*factory, Stats(10, 1, 0));
        engine::SceneNode& hand = soldier.hand->Node();
        // Relies on the gun being the hand's first child and the muzzle the gun's first child, so
        // a gun left over from the previous pass could be picked up here instead.
        engine::SceneNode& muzzle = *hand.Child(0)->Child(0);
        EXPECT_EQ(muzzle.Owner().Name(), "Muzzle");
        // Measured in the hand's own space, so the soldier's place and facing in the world do not
        // affect the result.
        const glm::vec3 ahead = hand.InverseTransformPoint(muzzle.Position());
        EXPECT_GT(ahead.z, 0.3f) << "the muzzle sits at the barrel's tip, ahead of the hand";
        soldier.PerformAttack();
        std::vector<game::MissileImpact*> shots;
        engine::FindObjectsOfType(shots);
        ASSERT_FALSE(shots.empty());
        // Exact equality holds because no frame has run since the attack; the frame at the end of
        // the pass comes after these checks for that reason.
        EXPECT_EQ(shots.back()->Node().Position(), muzzle.Position());
        // The 10 is the first value given to Stats above, and the gun's own damage is added on top
        // of it.
        EXPECT_EQ(shots.back()->damageInfo.DMG, 10 + factory->damage);
        Frames(1);
    }
}

}  // namespace
}  // namespace gametest
