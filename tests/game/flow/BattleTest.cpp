/*
 * Checks how monster and boss battles drive a spawn manager and which events they raise. The
 * fixture builds an event hub, a portal manager with one portal and one enemy record, and a
 * manager that just counts its Spawn calls. Each test makes a battle over one of these managers,
 * or over none, and calls its start and end by hand. The results are read from the completion
 * count, the spawn count and the fixture's record of enabled objects.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "game/combat/GameEventManager.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/flow/BossBattle.h"
#include "game/flow/EnemyBattle.h"
#include "tests/game/enemies/SpawningFixture.h"

namespace gametest {
namespace {

// A manager that only counts what it is asked to spawn.
class CountingSpawnManager : public game::EntitySpawnManager {
public:
    int spawns = 0;
    static void Reflect(engine::TypeBuilder<CountingSpawnManager>& t) { t.Base<game::EntitySpawnManager>(); }
    // Makes no object, so `spawns` is exactly the number of calls the battle made.
    void Spawn() override { ++spawns; }
};

class BattleTest : public SpawningFixture {
protected:
    BattleTest() {
        hub = Make("GameEventManager")->AddComponent<game::GameEventManager>();
        // Subscribed under `this`, the key with which a test can take the listener away again.
        hub->BattleEvent.EnemyBattleCompletedEvent.Subscribe(this, [this] { ++completions; });
        portals = MakeManager<game::PortalSpawnManager>("Portals", StrategyType::Linear, {{0, 0, 200}});
        portals->portals.push_back(MakeRecord<game::PortalData>(*Template("Portal")));
        portals->enemies.push_back(MakeRecord<game::EnemyData>(*Template("Imp")));
        // MakeManager leaves the holder inactive; the records go in first so that the manager
        // finds them when activation creates it.
        portals->Owner().SetActive(true);
        counting = MakeManager<CountingSpawnManager>("Boss", StrategyType::Linear, {{0, 0, 200}});
        counting->Owner().SetActive(true);
        owner = Make("Director")->AddComponent<enginetest::Recording>();
    }

    // Gives both kinds of manager the base-typed reference that the battles are built from.
    static engine::Ref<game::EntitySpawnManager> Over(game::EntitySpawnManager* manager) {
        return engine::Ref<game::EntitySpawnManager>(manager);
    }
    engine::Ref<engine::Behaviour> Owner() const { return engine::Ref<engine::Behaviour>(owner); }

    game::GameEventManager* hub = nullptr;
    game::PortalSpawnManager* portals = nullptr;
    CountingSpawnManager* counting = nullptr;
    enginetest::Recording* owner = nullptr;
    int completions = 0;
};

TEST_F(BattleTest, AMonsterBattleStartsThePortalWaveItWasMadeWith) {
    game::EnemyBattle battle{Over(portals), 5, 0.2f, Owner()};
    battle.InitializeBattle();
    EXPECT_EQ(portals->duration, 5);
    EXPECT_EQ(portals->spawnInterval, 0.2f);
    EXPECT_EQ(Spawned("Imp"), 1u) << "the wave's first step";
    Step(6);
    // The wave lasts 5 s at 0.2 s a step: 25 intervals plus the spawn at the start make 26. The
    // sixth second shows that nothing more comes after the end.
    EXPECT_EQ(Spawned("Imp"), 26u);
    EXPECT_EQ(completions, 0) << "starting is not completing";
}

// The counting manager is no portal manager, so the start must leave it alone; an empty reference
// must be just as harmless. Each end still raises the completion event, hence 1 and then 2.
TEST_F(BattleTest, AMonsterBattleOverAnotherManagerStartsNothingButStillCompletes) {
    game::EnemyBattle battle{Over(counting), 5, 0.2f, Owner()};
    battle.InitializeBattle();
    EXPECT_EQ(counting->spawns, 0);
    battle.EndBattle();
    EXPECT_EQ(completions, 1);
    game::EnemyBattle none{engine::Ref<game::EntitySpawnManager>(), 5, 0.2f, Owner()};
    none.InitializeBattle();
    none.EndBattle();
    EXPECT_EQ(completions, 2);
}

TEST_F(BattleTest, EndingAMonsterBattleWithNobodyListeningDoesNothing) {
    hub->BattleEvent.EnemyBattleCompletedEvent.Unsubscribe(this);
    game::EnemyBattle battle{Over(portals), 5, 0.2f, Owner()};
    battle.EndBattle();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Spawned("Imp"), 0u);
}

TEST_F(BattleTest, ABossBattleSpawnsTheBossBeforeItPostsTheStart) {
    // Holds the spawn count seen at each post of the event. A single 1 proves the boss came first;
    // posting before spawning would record 0.
    std::vector<int> spawnsWhenPosted;
    game::EventDispatcher::Instance().RegisterListener(game::EventID::StartBossBattleEvent, this,
                                                       [&](game::EventParam) { spawnsWhenPosted.push_back(counting->spawns); });
    game::BossBattle battle{Over(counting), Owner()};
    battle.InitializeBattle();
    EXPECT_EQ(spawnsWhenPosted, std::vector<int>{1});
    battle.EndBattle();
    EXPECT_EQ(counting->spawns, 1) << "ending a boss battle does nothing";
    EXPECT_EQ(spawnsWhenPosted.size(), 1u);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace gametest
