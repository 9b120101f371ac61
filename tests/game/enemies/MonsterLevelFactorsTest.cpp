// The current level's monster factors: every life of a monster starts at its template's maximum
// health times the health factor (never compounding over pooled lives), and each spawn step of a
// wave sends the count factor's share of monsters, each through its own portal.

#include <gtest/gtest.h>

#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/MonsterCountTally.h"
#include "game/enemies/PortalSpawnManager.h"
#include "tests/game/enemies/CurrentLevelScene.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/enemies/SpawningFixture.h"

namespace gametest {
namespace {

class MonsterCountTest : public SpawningFixture {
protected:
    game::PortalSpawnManager* MakePortals() {
        auto* manager = MakeManager<game::PortalSpawnManager>("Portals", StrategyType::Linear, {{-2, 0, 60}, {2, 0, 64}});
        // The records go in before the object is switched on, so the manager already has them when
        // it wakes.
        manager->portals.push_back(MakeRecord<game::PortalData>(*portal));
        manager->enemies.push_back(MakeRecord<game::EnemyData>(*imp));
        manager->Owner().SetActive(true);
        return manager;
    }

    CurrentLevelScene level{World()};
    engine::SceneObject* portal = Template("Portal");
    engine::SceneObject* imp = Template("Imp");
};

TEST_F(MonsterCountTest, APortalWaveSendsTheCountFactorsShareOfMonstersEachThroughItsOwnPortal) {
    struct Case {
        float factor;
        size_t monsters;  // over the six steps of a one-second wave at 0.2 s
    };
    // The expected number is the whole part of six steps times the factor: 6 x 1.5 = 9, while 6 x
    // 0.7 = 4.2 gives 4.
    for (const Case c : {Case{1, 6}, Case{2, 12}, Case{1.5f, 9}, Case{0.5f, 3}, Case{0.7f, 4}, Case{4, 24}}) {
        SCOPED_TRACE(c.factor);
        // The first factor is for health and stays at 1, so only the count changes between cases.
        level.SetFactors(1, c.factor);
        game::PortalSpawnManager* manager = MakePortals();
        // Drops what the previous case recorded, as the counts below are for one wave.
        rec.Clear();
        manager->InitializeWaySpawn(1, 0.2f);
        Step(1.5f);
        EXPECT_EQ(Spawned("Imp"), c.monsters);
        EXPECT_EQ(Spawned("Portal"), c.monsters);
        // Ends this case's manager before the next one is made under the same name.
        engine::Destroy(manager->Owner());
        Step(1.5f);  // the portals go back to their pool
    }
}

TEST_F(MonsterCountTest, TwiceTheCountSendsTwoMonstersAtTheFirstStepToTwoSpawnPoints) {
    level.SetFactors(1, 2);
    // No time is stepped before the check, so both monsters have to be made inside this call.
    // Their different x values show that the second one moved on to the next point.
    MakePortals()->InitializeWaySpawn(0, 1);
    std::vector<float> xs;
    for (const engine::SceneObject* monster : ActiveCopies("Imp")) xs.push_back(monster->Node().Position().x);
    EXPECT_EQ(xs, (std::vector<float>{-2, 2}));
}

TEST_F(MonsterCountTest, AMonsterWaveWithoutPortalsFollowsTheCountToo) {
    level.SetFactors(1, 2);
    auto* manager = MakeManager<game::EnemySpawnManager>("Monsters", StrategyType::Linear, {{0, 0, 50}});
    manager->monsterData.push_back(MakeRecord<game::EnemyData>(*imp));
    manager->Owner().SetActive(true);
    manager->Initialize(1, 0.2f);
    Step(1.5f);
    // Six steps, the first at once and five more at 0.2 s, times two monsters.
    EXPECT_EQ(Spawned("Imp"), 12u);
}

TEST(MonsterCountTallyTest, OverManyStepsItSendsTheWholePartOfStepsTimesTheFactor) {
    struct Case {
        float factor;
        int steps;
        int total;
    };
    // The total is the whole part of steps x factor: 3 x 2.5 = 7.5 gives 7, and 3 x 0.25 = 0.75
    // gives 0. The 0.7 case also guards against rounding: 0.7f lies just below 0.7, so cutting the
    // exact sum of ten, about 6.9999999, would give 6 where 7 is wanted.
    for (const Case c : {Case{1, 26, 26}, Case{1.2f, 5, 6}, Case{0.3f, 10, 3}, Case{0.7f, 10, 7}, Case{2.5f, 3, 7},
                         Case{0.25f, 3, 0}}) {
        // A fresh tally for each case, since the fraction left over is carried from step to step.
        game::MonsterCountTally tally;
        int total = 0;
        for (int i = 0; i < c.steps; ++i) {
            const int now = tally.Next(c.factor);
            EXPECT_GE(now, 0);
            // A factor of 2.5 may send at most 3 in one step, so the carried fraction adds no more
            // than one monster at a time.
            EXPECT_LE(now, int(c.factor) + 1) << "spread out, never bunched";
            total += now;
        }
        EXPECT_EQ(total, c.total) << c.factor << " x " << c.steps;
    }
}

class MonsterHealthTest : public EnemyFixture {
protected:
    CurrentLevelScene level{World()};
};

TEST_F(MonsterHealthTest, EachLifeStartsAtTheTemplatesHealthTimesTheCurrentLevelsFactor) {
    MakeSquad(1);
    level.SetFactors(2, 1);
    game::EnemyController* monster = SpawnMonster({0, 0, 30});
    // Read straight after the spawn, before any frame runs: 2 x 40 = 80 has to be in place
    // already.
    EXPECT_EQ(monster->health->MaxHealth(), 2 * kMonsterHealth);
    EXPECT_EQ(monster->health->Health(), 2 * kMonsterHealth);
    RiseUntilIdle(*monster);
    // The first hit of 40 leaves 40 of the 80, and the second one brings it to zero.
    monster->health->TakeDamage({kMonsterHealth, false});
    EXPECT_TRUE(monster->IsAlive()) << "the template's health no longer kills it";
    monster->health->TakeDamage({kMonsterHealth, false});
    EXPECT_FALSE(monster->IsAlive());
    // One second outlasts the 0.5 s death clip. The monster has to be switched off by then, or the
    // next spawn could not be given the same one.
    Step(1);
    ASSERT_FALSE(monster->Owner().ActiveSelf());

    // The next level's factor, from the template's health again.
    level.SetFactors(3, 1);
    game::EnemyController* again = SpawnMonster({0, 0, 30});
    ASSERT_EQ(again, monster) << "the pool hands the same monster out";
    // 3 x 40 = 120. Multiplying the previous life's 80 instead would give 240.
    EXPECT_EQ(again->health->MaxHealth(), 3 * kMonsterHealth);
    EXPECT_EQ(again->health->Health(), 3 * kMonsterHealth);
}

}  // namespace
}  // namespace gametest
