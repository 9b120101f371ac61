/*
 * Checks how an entity spawner joins a spawn point strategy, which gives the place, with an entity
 * factory, which picks a record and makes its object. The fixture builds two templates with their
 * records and three points, and the tests build spawners from them. SpawnPool takes entities from
 * a pool and turns them towards -z, while Spawn makes copies that belong to no pool and keep the
 * identity rotation. The place is drawn before the record, so a seeded run depends on that order.
 * Without records, a strategy or points the result is null.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"
#include "game/enemies/EntityFactory.h"
#include "game/enemies/EntitySpawner.h"
#include "game/enemies/LinearSpawnPointStrategy.h"
#include "game/enemies/SquareSpawnPointStrategy.h"
#include "tests/game/enemies/SpawningFixture.h"

namespace gametest {
namespace {

// What the caller drives a spawned entity through.
class Walker : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Walker>&) {}
};

class EntitySpawnerTest : public SpawningFixture {
protected:
    using Records = std::vector<engine::Ref<game::EnemyData>>;
    using Spawner = game::EntitySpawner<Walker>;

    EntitySpawnerTest() {
        for (const char* name : {"Imp", "Ogre"}) {
            engine::SceneObject* made = Template(name);
            made->AddComponent<Walker>();
            enemies.push_back(MakeRecord<game::EnemyData>(*made));
        }
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* point = Make("Point" + std::to_string(i));
            // The points stand at x -3, 0 and 3, so a wrong pick shows in the position alone.
            point->Node().SetPosition({float(i) * 3 - 3, 1, 40});
            points.emplace_back(point);
        }
    }
    // The strategy may be null, which one of the tests relies on.
    Spawner MakeSpawner(std::shared_ptr<game::ISpawnPointStrategy> strategy, const Records& from) {
        return Spawner(std::make_unique<game::EntityFactory<Walker, game::EnemyData>>(from), std::move(strategy));
    }
    // A new strategy on each call, so a spawner built with it begins at points[0] whatever earlier
    // spawners used.
    std::shared_ptr<game::ISpawnPointStrategy> Linear() { return std::make_shared<game::LinearSpawnPointStrategy>(points); }

    Records enemies;
    game::SpawnPoints points;
};

TEST_F(EntitySpawnerTest, PooledEntitiesFaceTheSquadAtTheNextPoint) {
    Spawner spawner = MakeSpawner(Linear(), enemies);
    // Four calls over three points expect 0, 1, 2 and 0 again, so the last one proves the
    // wrap-around.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* point = nullptr;
        Walker* walker = spawner.SpawnPool(point);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(point, points[size_t(i % 3)].Get()) << "one point per call, in the strategy's order";
        EXPECT_EQ(walker->Node().Position(), point->Node().Position());
        const glm::vec3 facing = Facing(walker->Owner());
        EXPECT_NEAR(facing.z, -1, 1e-5f);
        EXPECT_NEAR(facing.x, 0, 1e-5f);
    }
}

TEST_F(EntitySpawnerTest, PooledEntitiesComeBackFromThePool) {
    // With a single record the random pick cannot land on the other template, whose entities would
    // never be the released walker.
    const Records imps{enemies[0]};
    Spawner spawner = MakeSpawner(Linear(), imps);
    Walker* first = spawner.SpawnPool();
    game::PoolHelper::Release(first->Owner(), true);
    EXPECT_EQ(spawner.SpawnPool(), first);
    // The first walker is in use again by now, so the pool has to hand out another one.
    EXPECT_NE(spawner.SpawnPool(), first);
}

TEST_F(EntitySpawnerTest, FreshCopiesFaceAlongTheTrackAndBelongToNoPool) {
    Spawner spawner = MakeSpawner(Linear(), enemies);
    Walker* boss = spawner.Spawn();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Node().Position(), points[0]->Node().Position());
    EXPECT_EQ(boss->Node().Rotation(), glm::quat(1, 0, 0, 0));
    game::Pool* pool = nullptr;
    EXPECT_FALSE(game::Pool::GetPoolByInstance(boss->Owner(), pool));
    EXPECT_NE(spawner.Spawn(), boss);
}

TEST_F(EntitySpawnerTest, ThePointIsDrawnBeforeTheRecord) {
    Spawner spawner = MakeSpawner(std::make_shared<game::SquareSpawnPointStrategy>(points, 8), enemies);
    // Makes the expected draws by hand, then seeds again so that the spawner replays them: point
    // index, x, z, record. A square of size 8 reaches 4 to either side of its point. One draw
    // more, or in another order, would shift the values after it.
    engine::Random::InitState(5);
    const int point = engine::Random::Range(0, 3);
    const float x = engine::Random::Range(-4.0f, 4.0f);
    const float z = engine::Random::Range(-4.0f, 4.0f);
    const int record = engine::Random::Range(0, 2);
    engine::Random::InitState(5);
    Walker* walker = spawner.SpawnPool();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->Node().Position(), points[size_t(point)]->Node().Position() + glm::vec3(x, 0, z));
    EXPECT_EQ(walker->Owner().Name(), record == 0 ? "Imp" : "Ogre");
}

TEST_F(EntitySpawnerTest, EveryRecordIsPicked) {
    Spawner spawner = MakeSpawner(Linear(), enemies);
    std::set<std::string> names;
    // If both records are equally likely, 40 picks miss one of them with a chance of 2 / 2^40, so
    // the test does not fail by luck.
    for (int i = 0; i < 40; ++i) names.insert(spawner.SpawnPool()->Owner().Name());
    EXPECT_EQ(names, (std::set<std::string>{"Imp", "Ogre"}));
}

TEST_F(EntitySpawnerTest, NothingToPickOrNowhereToGoMakesNothing) {
    const Records none;
    EXPECT_EQ(MakeSpawner(Linear(), none).SpawnPool(), nullptr);
    EXPECT_EQ(MakeSpawner(Linear(), none).Spawn(), nullptr);
    EXPECT_EQ(MakeSpawner(nullptr, enemies).SpawnPool(), nullptr);
    const game::SpawnPoints nowhere;
    EXPECT_EQ(MakeSpawner(std::make_shared<game::LinearSpawnPointStrategy>(nowhere), enemies).Spawn(), nullptr);
}

TEST_F(EntitySpawnerTest, AnEntityWithoutTheComponentComesBackEmpty) {
    const Records plain{MakeRecord<game::EnemyData>(*Template("Rock"))};
    // Null here means that the component was not found, not that nothing was made: the copy stays
    // active in the scene.
    EXPECT_EQ(MakeSpawner(Linear(), plain).SpawnPool(), nullptr);
    EXPECT_EQ(ActiveCopies("Rock").size(), 1u) << "the object is still made";
}

}  // namespace
}  // namespace gametest
