// The enemy and boss spawn managers over the shipped records: pooled monsters facing the squad
// on the wave's timing, and the boss as a fresh copy facing down the track.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "game/core/Pool.h"
#include "game/enemies/BossController.h"
#include "game/enemies/BossSpawnManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnManager.h"
#include "tests/game/GameContentFixture.h"

namespace gametest {
namespace {

class ShippedSpawnManagersTest : public GameContentFixture {
protected:
    // On an inactive object, so that the fields are in place when it is created.
    template <class Manager>
    Manager* MakeManager(const glm::vec3& point) {
        // The manager comes back still switched off. The caller adds its records and then has to
        // switch the object on itself.
        engine::SceneObject* holder = Make("Manager");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<Manager>();
        engine::SceneObject* spot = Make("Point", holder);
        spot->Node().SetPosition(point);
        manager->spawnPoints.emplace_back(spot);
        return manager;
    }
    // Goes by activity in the hierarchy, so an object under a switched-off parent is left out even
    // if it is switched on itself.
    template <class T>
    std::vector<T*> Active() {
        std::vector<T*> found;
        for (const auto& object : World().ActiveScene().Objects())
            if (T* component = object->GetComponent<T>(); component && object->ActiveInHierarchy()) found.push_back(component);
        return found;
    }
};

TEST_F(ShippedSpawnManagersTest, AMonsterWaveSendsPooledMonstersFacingTheSquad) {
    auto* manager = MakeManager<game::EnemySpawnManager>({1, 0, 50});
    manager->monsterData.emplace_back(assets->FindAsset<game::EnemyData>("data/enemies/Imp.json"));
    manager->Owner().SetActive(true);
    // The first monster is made inside this call, before any time passes.
    manager->Initialize(1, 0.2f);
    EXPECT_EQ(Active<game::EnemyController>().size(), 1u) << "the first at once";
    // Half a second more than the wave lasts: one monster at once and five at 0.2 s steps make the
    // six expected.
    Step(1.5f);
    const std::vector<game::EnemyController*> monsters = Active<game::EnemyController>();
    ASSERT_EQ(monsters.size(), 6u);
    for (const game::EnemyController* monster : monsters) {
        game::Pool* pool = nullptr;
        EXPECT_TRUE(game::Pool::GetPoolByInstance(monster->Owner(), pool));
        // Turning +z by the rotation gives the way the monster faces; -1 means back down the
        // track, towards the squad.
        EXPECT_NEAR((monster->Node().Rotation() * glm::vec3(0, 0, 1)).z, -1, 1e-5f);
    }
}

TEST_F(ShippedSpawnManagersTest, TheBossIsAFreshCopyFacingDownTheTrack) {
    auto* manager = MakeManager<game::BossSpawnManager>({0, 8, 196});
    manager->bossData.emplace_back(assets->FindAsset<game::EnemyData>("data/enemies/Boss.json"));
    manager->Owner().SetActive(true);
    manager->Spawn();
    // The test sets no tag itself, so the shipped boss template has to carry this one.
    engine::SceneObject* boss = engine::FindWithTag("BossEnemy");
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss->GetComponent<game::BossController>(), nullptr);
    EXPECT_EQ(boss->Node().Position(), glm::vec3(0, 8, 196));
    // The identity rotation leaves the boss facing +z, the opposite way from the pooled monsters.
    EXPECT_EQ(boss->Node().Rotation(), glm::quat(1, 0, 0, 0));
    game::Pool* pool = nullptr;
    // No pool may know the boss, so it is a copy of its own and not one to be released and handed
    // out again.
    EXPECT_FALSE(game::Pool::GetPoolByInstance(*boss, pool));
}

}  // namespace
}  // namespace gametest
